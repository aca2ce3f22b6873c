/*
 * Keeps the owned costumes in memory and mirrors the whole list as JSON in one stored value.
 * Construction starts from the default costume and merges the stored text into it. AddCostume
 * changes the list, and with bAddNew also writes it back before telling the task manager, cloud
 * save and subscribers.
 */
#include "data/item/CharacterInventory.hpp"

#include "data/prefs/StoredTextBackup.hpp"
#include "data/progress/UserTaskManager.hpp"
#include "data/constant/PlayerPrefsKey.hpp"
#include "data/constant/PlayerPrefsValue.hpp"
#include "data/hooks/ICloudSave.hpp"

namespace zib {

Event<int32_t, int32_t, bool> CharacterInventory::Event_OnObtainCostume;
Event<int32_t, int32_t> CharacterInventory::Event_OnLoseCostume;

void CharacterInventory::DataClear()
{
    DestroyInstance();
    // The events are static and outlive the instance, so their subscribers have to be dropped
    // separately.
    Event_OnObtainCostume.Clear();
    Event_OnLoseCostume.Clear();
}

CharacterInventory::CharacterInventory() : m_characterCostumeList(PlayerPrefsKey::CHARACTER_LIST)
{
    // Added first, so that the default text built from the list already contains it.
    m_characterCostumeList.Add(PlayerPrefsValue::DEFAULT_CHARACTER_ID, PlayerPrefsValue::DEFAULT_COSTUME_ID);
    m_ppstrCharacterList = PlayerPrefsString::Create(PlayerPrefsKey::CHARACTER_LIST, m_characterCostumeList.ToJson());
    const std::string stored = m_ppstrCharacterList->Value();
    if (!m_characterCostumeList.MergeJson(stored)) {
        // The copy has to be kept before the next line overwrites the rejected text.
        StoredTextBackup::Keep(PlayerPrefsKey::CHARACTER_LIST, stored, "not an owned character list");
        m_ppstrCharacterList->SetValue(m_characterCostumeList.ToJson());
    }
}

void CharacterInventory::AddCostume(int32_t characterId, int32_t costumeId, bool bAddNew, bool bReadd)
{
    // True is taken as "character already owned"; otherwise this first costume is reported as a
    // new character.
    const bool bExistchar = m_characterCostumeList.Add(characterId, costumeId);
    if (!bAddNew)
        return;
    m_ppstrCharacterList->SetValue(m_characterCostumeList.ToJson());
    if (bExistchar)
        UserTaskManager::Instance().OnObtainCostume(1);
    else
        UserTaskManager::Instance().OnObtainCharacter(m_characterCostumeList.CostumeCount());
    ICloudSave::RequestSaveIfOnSign();
    if (Event_OnObtainCostume.HasSubscribers())
        Event_OnObtainCostume.Raise(characterId, costumeId, bReadd);
}

} // namespace zib
