#include "data/item/ToyInventory.hpp"

#include "data/prefs/StoredTextBackup.hpp"
#include "data/constant/PlayerPrefsKey.hpp"
#include "data/constant/PlayerPrefsValue.hpp"

namespace zib {

std::unique_ptr<ToyInventory> ToyInventory::s_objSingleton;

ToyInventory& ToyInventory::Instance()
{
    if (!s_objSingleton)
        s_objSingleton.reset(new ToyInventory());
    return *s_objSingleton;
}

void ToyInventory::DataClear() { s_objSingleton.reset(); }

ToyInventory::ToyInventory() : m_toyCostumeList(PlayerPrefsKey::TOY_LIST)
{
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
    if (bAddNew)
        m_ppstrToyList->SetValue(m_toyCostumeList.ToJson());
}

} // namespace zib
