/*
 * Builds the character toggles from the character table and finds them again by id. Selecting goes
 * through the toggle itself, so its own change notice carries the choice onward.
 */
#include "ui/lobby/character/MainCharacterList.hpp"

#include "data/content/CharacterDataManager.hpp"
#include "engine/core/Log.hpp"
#include "ui/lobby/character/MainCharacterItem.hpp"
#include "ui/lobby/character/TemplateList.hpp"

namespace zib {

void MainCharacterList::Init()
{
    m_listItem = RebuildFromTemplate<MainCharacterItem>(
        gameObject(), i_objMainCharacterItem.get(), CharacterDataManager::Instance().CharacterDataArray(), "Character",
        [](const CharacterData& row) { return row.CharacterID; },
        [](MainCharacterItem& item, const CharacterData& row) { item.SetData(row); });
}

MainCharacterItem* MainCharacterList::ItemOf(int32_t id) const
{
    for (const engine::Ref<MainCharacterItem>& item : m_listItem)
        if (item && item->Id() == id)
            return item.get();
    return nullptr;
}

void MainCharacterList::SelectCharacterForce(int32_t id)
{
    MainCharacterItem* item = ItemOf(id);
    if (!item) {
        Log::Warning("SelectCharacterForce failed");
        return;
    }
    // Stored before the toggle is switched, so code that reacts to the switch already reads the
    // new id. An unknown id leaves the old one.
    m_nSelectedCharacterID = id;
    item->Select(true);
}

} // namespace zib
