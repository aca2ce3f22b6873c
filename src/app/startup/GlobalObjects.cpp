#include "app/startup/GlobalObjects.hpp"

#include "app/services/AdManager.hpp"
#include "app/services/AdManagerFront.hpp"
#include "app/services/AnalyticsFront.hpp"
#include "app/services/GameCenterManager.hpp"
#include "app/services/GameCenterPresenter.hpp"
#include "app/services/PlatformFronts.hpp"
#include "data/prefs/PlayerPrefsSaveManager.hpp"
#include "data/prefs/SharedData.hpp"
#include "engine/core/GameObject.hpp"

namespace zib {

void EnsureGlobalObjects()
{
    // Each keeps itself across scene loads as a root of its own; the stored values' save manager rides with
    // the shared state, so exactly one flushes on pause and quit.
    if (!SharedData::Instance()) {
        GameObject* shared = GameObject::Create("SharedData");
        shared->AddComponent<SharedData>();
        shared->AddComponent<PlayerPrefsSaveManager>();
    }
    if (!GameCenterManager::Instance())
        GameObject::Create("GameCenterManager")->AddComponent<GameCenterManager>();
    if (!AdManager::Instance())
        GameObject::Create("AdManager")->AddComponent<AdManager>();
    AdManagerFront::Install();
    AnalyticsFront::Install();
    GameCenterManager::InstallHooks();
    GameCenterPresenter::Install();
    InstallPlatformFronts();
}

} // namespace zib
