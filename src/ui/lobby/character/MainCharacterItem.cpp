/*
 * Ties a toggle to a copy of its character row and lights it if the player currently uses that
 * character.
 */
#include "ui/lobby/character/MainCharacterItem.hpp"

#include <string>

#include "data/progress/MyInfo.hpp"

namespace zib {

void MainCharacterItem::SetData(const CharacterData& row)
{
    m_objCharacterData = row;
    SetPortrait("Sprite/CharacterPortrait/" + std::to_string(row.CharacterID),
                row.CharacterID == MyInfo::Instance().CurrentCharacterID());
}

} // namespace zib
