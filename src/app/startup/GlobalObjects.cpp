#include "app/startup/GlobalObjects.hpp"

#include "app/services/AdManager.hpp"
#include "app/services/AdManagerFront.hpp"
#include "app/services/AnalyticsFront.hpp"
#include "data/prefs/SharedData.hpp"
#include "engine/core/GameObject.hpp"

namespace zib {

void EnsureGlobalObjects()
{
    // Both keep themselves across scene loads as roots of their own.
    if (!SharedData::Instance())
        GameObject::Create("SharedData")->AddComponent<SharedData>();
    if (!AdManager::Instance())
        GameObject::Create("AdManager")->AddComponent<AdManager>();
    AdManagerFront::Install();
    AnalyticsFront::Install();
}

} // namespace zib
