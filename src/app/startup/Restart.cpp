/*
 * Brings the game back to its loading scene without leaving the process. Run does it in one call:
 * it saves or skips the held-back values, walks the list from ClearOrder, drops the kept root and
 * asks for the scene. The save runs before the first manager is cleared.
 */
#include "app/startup/Restart.hpp"

#include "app/services/GameCenterManager.hpp"
#include "data/content/StageDataManager.hpp"
#include "data/item/CharacterInventory.hpp"
#include "data/item/Inventory.hpp"
#include "data/item/StarInventory.hpp"
#include "data/item/ToyInventory.hpp"
#include "data/item/VehicleInventory.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/progress/UserTaskManager.hpp"
#include "data/run/GameDataManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "run/resources/ResourceManager.hpp"
#include "ui/frame/BackButtonHandler.hpp"
#include "ui/frame/ConfirmPopup.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/UIManager.hpp"
#include "ui/ingame/GameUIManager.hpp"
#include "ui/lobby/LobbyUIManager.hpp"

namespace zib {

const std::vector<Restart::Clear>& Restart::ClearOrder()
{
    // Built once, on the first call. The lambdas capture nothing, so each converts to the plain
    // function pointer in Clear. The entries run from first to last, so a new manager's place in
    // the list decides what has already been cleared when its turn comes.
    static const std::vector<Clear> order{
        {"PopupManager", [] { PopupManager::DataClear(); }},
        {"ConfirmPopup", [] { ConfirmPopup::DataClear(); }},
        {"GameDataManager", [] { GameDataManager::DataClear(); }},
        {"UserTaskManager", [] { UserTaskManager::DataClear(); }},
        {"GameUIManager", [] { GameUIManager::DataClear(); }},
        {"LobbyUIManager", [] { LobbyUIManager::DataClear(); }},
        {"UIManager", [] { UIManager::DataClear(); }},
        {"BackButtonHandler", [] { BackButtonHandler::DataClear(); }},
        {"ResourceManager", [] { ResourceManager::DataClear(); }},
        {"Inventory", [] { Inventory::DataClear(); }},
        {"CharacterInventory", [] { CharacterInventory::DataClear(); }},
        {"ToyInventory", [] { ToyInventory::DataClear(); }},
        {"VehicleInventory", [] { VehicleInventory::DataClear(); }},
        {"StageDataManager", [] { StageDataManager::Instance().DataClear(); }},
        {"StarInventory", [] { StarInventory::DataClear(); }},
        {"MyInfo", [] { MyInfo::DataClear(); }},
    };
    return order;
}

void Restart::Run()
{
    engine::Time::SetTimeScale(1.0f);
    if (GameCenterManager::TakeSnapshotAwaitingRestart())
        engine::Log::Info("restart after a cloud load: the snapshot's values are taken as they are");
    else
        PlayerPrefsManager::Instance().SaveAllForce();
    for (const Clear& clear : ClearOrder())
        clear.run();
    // Find gives null when there is no such root, and the restart then goes straight on to the
    // load.
    if (engine::GameObject* global = engine::GameObject::Find("Global"))
        engine::Destroy(global);
    engine::SceneManager::LoadScene("Loading");
}

void Restart::Start() { Run(); }

} // namespace zib
