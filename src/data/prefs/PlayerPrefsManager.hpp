#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

class PlayerPrefsContainer;
class PlayerPrefsInteger;

// Keeps every stored value ever created, holds writes back (table loading, a
// run) and flushes them, and runs the first-run check. Lives for the process;
// the restart does not clear it.
class PlayerPrefsManager : public engine::Singleton<PlayerPrefsManager> {
    friend class engine::Singleton<PlayerPrefsManager>;
public:

    void AddPlayerPrefsContainer(std::shared_ptr<PlayerPrefsContainer> value);
    // Writes one value and saves the store, while writes are allowed; else
    // the value stays dirty for the next flush.
    void SaveOne(PlayerPrefsContainer& value);
    // Writes every dirty value in creation order, then saves the store once,
    // whether or not writes are allowed (the flag stays as it is).
    void SaveAllForce();
    void Inhibit_UpdatePlayerPrefs();
    void Allow_UpdatePlayerPrefs(bool flush);
    bool IsAllowUpdatePlayerPrefs() const { return m_bAllow_UpdatePlayerPrefs; }

    // True on the very first launch, which wipes the whole store and leaves
    // "FirstRun" = "1" in it.
    bool CheckFirst();

    // Plain pass-throughs to the store ("SelectLanguage"); SetString neither
    // marks nor saves anything.
    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    void SetString(std::string_view key, std::string_view value);

    const std::vector<std::shared_ptr<PlayerPrefsContainer>>& Containers() const
    {
        return m_listPlayerPrefsContainer;
    }

private:
    // Its first act is a flush with nothing to write.
    void OnSingletonCreated() { SaveAllForce(); }
    PlayerPrefsManager() = default;


    std::vector<std::shared_ptr<PlayerPrefsContainer>> m_listPlayerPrefsContainer;
    bool m_bAllow_UpdatePlayerPrefs = true;
    std::shared_ptr<PlayerPrefsInteger> m_ppnFirstRun;
};

} // namespace zib
