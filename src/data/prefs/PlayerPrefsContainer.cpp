#include "data/prefs/PlayerPrefsContainer.hpp"

#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/prefs/SharedData.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"

namespace zib {

namespace {

// What kind of entry it is, never what it holds: the cloud table comes from a snapshot, whose content (the
// player's id among it) stays out of the log.
std::string DescribeEntry(const LocalDataValue& entry)
{
    struct Visitor {
        std::string operator()(int32_t) const { return "an integer"; }
        std::string operator()(int64_t) const { return "an integer"; }
        std::string operator()(const DateTime&) const { return "a date"; }
        std::string operator()(const std::string& s) const { return StrCat("a text of ", s.size(), " bytes"); }
    };
    return std::visit(Visitor{}, entry);
}

} // namespace

// Takes a finished object because the read and write calls are virtual and would not reach the
// derived type from this class's constructor.
void PlayerPrefsContainer::Initialize(const std::shared_ptr<PlayerPrefsContainer>& value)
{
    SharedData* shared = SharedData::Instance();
    // After a cloud load the store is not read: a key missing from the table keeps its default,
    // even if the store has text for it.
    if (!shared || !shared->isCloudLoad()) {
        KeyValueStore& store = KeyValueStore::Main();
        if (store.HasKey(value->m_strKey)) {
            std::string text = store.GetString(value->m_strKey);
            if (!value->ReadStoreText(text))
                Log::Warning("stored value \"", value->m_strKey, "\" holds \"", text,
                             "\", which does not convert; using its default ", value->ToStoreText());
        }
    } else if (const LocalDataValue* entry = shared->GetLocalDataKey(value->m_strKey)) {
        if (!value->ReadLocalData(*entry))
            Log::Warning("cloud value \"", value->m_strKey, "\" holds ", DescribeEntry(*entry),
                         ", which does not convert; using its default ", value->ToStoreText());
    }
    // Runs on every path, so a default is saved as well.
    value->SaveToPlayerPrefs();
    // Registered after the write, so a value held back now is written by the next flush.
    PlayerPrefsManager::Instance().AddPlayerPrefsContainer(value);
}

void PlayerPrefsContainer::SetPlayerPrefsValue()
{
    if (!m_bDirty)
        return;
    if (SharedData* shared = SharedData::Instance())
        shared->SetLocalData(m_strKey, ToLocalData());
    KeyValueStore::Main().SetString(m_strKey, ToStoreText());
    // Cleared after both writes, so one that throws leaves the value dirty.
    m_bDirty = false;
}

void PlayerPrefsContainer::SaveToPlayerPrefs()
{
    // Must come before SaveOne, since SetPlayerPrefsValue skips a value that is not dirty.
    m_bDirty = true;
    PlayerPrefsManager::Instance().SaveOne(*this);
}

} // namespace zib
