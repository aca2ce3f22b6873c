/*
 * Answers both application callbacks with the same forced flush, which works even while writes are
 * held back; the pause flag is ignored.
 */
#include "data/prefs/PlayerPrefsSaveManager.hpp"

#include "data/prefs/PlayerPrefsManager.hpp"

namespace zib {

void PlayerPrefsSaveManager::OnApplicationPause(bool /*paused*/) { PlayerPrefsManager::Instance().SaveAllForce(); }

void PlayerPrefsSaveManager::OnApplicationQuit() { PlayerPrefsManager::Instance().SaveAllForce(); }

} // namespace zib
