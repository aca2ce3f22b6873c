/*
 * Gathers the stored values in one list and decides when they reach the store. A single flag gates
 * SaveOne, while SaveAllForce ignores it, so a caller can hold writes back and later release them
 * in one flush.
 */
#include "data/prefs/PlayerPrefsManager.hpp"

#include "data/prefs/PlayerPrefsContainer.hpp"
#include "data/prefs/PlayerPrefsInteger.hpp"
#include "data/constant/PlayerPrefsKey.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"

namespace zib {

void PlayerPrefsManager::AddPlayerPrefsContainer(std::shared_ptr<PlayerPrefsContainer> value)
{
    m_listPlayerPrefsContainer.push_back(std::move(value));
}

void PlayerPrefsManager::SaveOne(PlayerPrefsContainer& value)
{
    if (!m_bAllow_UpdatePlayerPrefs)
        return;
    value.SetPlayerPrefsValue();
    KeyValueStore::Main().Save();
}

void PlayerPrefsManager::SaveAllForce()
{
    for (const auto& value : m_listPlayerPrefsContainer)
        value->SetPlayerPrefsValue();
    KeyValueStore::Main().Save();
}

void PlayerPrefsManager::Inhibit_UpdatePlayerPrefs() { m_bAllow_UpdatePlayerPrefs = false; }

void PlayerPrefsManager::Allow_UpdatePlayerPrefs(bool flush)
{
    // With flush false, held-back values stay unwritten until a later save reaches them.
    m_bAllow_UpdatePlayerPrefs = true;
    if (flush)
        SaveAllForce();
}

bool PlayerPrefsManager::CheckFirst()
{
    m_ppnFirstRun = PlayerPrefsInteger::Create(PlayerPrefsKey::FIRST_RUN, 0);
    if (m_ppnFirstRun->Value() != 0)
        return false;
    KeyValueStore& store = KeyValueStore::Main();
    // The wipe also removes the key behind m_ppnFirstRun, so "1" must be written after it; the
    // other way round, the next launch would read 0 and wipe the store again. The direct SetString
    // sets the mark even while SaveOne is held back.
    store.DeleteAll();
    store.Save();
    store.SetString(PlayerPrefsKey::FIRST_RUN, "1");
    m_ppnFirstRun->SetValue(1);
    Log::Error("First Run!!!");
    return true;
}

bool PlayerPrefsManager::HasKey(std::string_view key) const { return KeyValueStore::Main().HasKey(key); }

std::string PlayerPrefsManager::GetString(std::string_view key) const { return KeyValueStore::Main().GetString(key); }

void PlayerPrefsManager::SetString(std::string_view key, std::string_view value)
{
    KeyValueStore::Main().SetString(key, value);
}

} // namespace zib
