#pragma once

#include <optional>

#include "data/content/CharacterData.hpp"
#include "library/GameNamespace.hpp"
#include "ui/lobby/character/PortraitToggle.hpp"

namespace zib {

// One character's toggle on the character tab: its portrait, lit while it is the one shown.
class MainCharacterItem final : public PortraitToggle {
public:
    std::optional<CharacterData> m_objCharacterData;

    // The portrait and the colours; on when the row is the player's character.
    void SetData(const CharacterData& row);
    int32_t Id() const { return m_objCharacterData ? m_objCharacterData->CharacterID : -1; }
};

} // namespace zib
