/*
 * Wraps an owned-costume list for toys in a singleton and saves it as stored text.
 */
#include "data/item/ToyInventory.hpp"

#include "data/prefs/StoredTextBackup.hpp"
#include "data/constant/PlayerPrefsKey.hpp"
#include "data/constant/PlayerPrefsValue.hpp"

namespace zib {

void ToyInventory::DataClear() { DestroyInstance(); }

ToyInventory::ToyInventory() : m_toyCostumeList(PlayerPrefsKey::TOY_LIST)
{
    // Added before the merge, so the default toy is owned even when the stored list lacks it or
    // cannot be read.
    m_toyCostumeList.Add(PlayerPrefsValue::DEFAULT_TOY_CHARACTER_ID, PlayerPrefsValue::DEFAULT_TOY_COSTUME_ID);
    m_ppstrToyList = PlayerPrefsString::Create(PlayerPrefsKey::TOY_LIST, m_toyCostumeList.ToJson());
    const std::string stored = m_ppstrToyList->Value();
    if (!m_toyCostumeList.MergeJson(stored)) {
        StoredTextBackup::Keep(PlayerPrefsKey::TOY_LIST, stored, "not an owned toy list");
        m_ppstrToyList->SetValue(m_toyCostumeList.ToJson());
    }
}

void ToyInventory::AddToy(int32_t toyCharacterId, int32_t toyCostumeId, bool bAddNew, bool)
{
    m_toyCostumeList.Add(toyCharacterId, toyCostumeId);
    // Without bAddNew the toy is only in memory until a later call with bAddNew writes the full
    // list.
    if (bAddNew)
        m_ppstrToyList->SetValue(m_toyCostumeList.ToJson());
}

} // namespace zib
