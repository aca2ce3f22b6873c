#include "ui/MainScreens.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "ui/frame/FrameScreens.hpp"
#include "ui/ingame/IngameScreens.hpp"
#include "ui/lobby/LobbyScreens.hpp"
#include "ui/popup/PopupScreens.hpp"
#include "ui/setting/SettingScreens.hpp"
#include "ui/store/StoreScreens.hpp"

namespace zib {

namespace {

using ScreenFolderBuilder = void (*)(UIBuildContext&);

// The screen folders of "Main", built in this order after the frame. A folder adds its screens by adding
// its build function here; later folders' popups lie above earlier ones' on the same layer.
constexpr ScreenFolderBuilder kScreenFolders[] = {
    BuildLobbyScreens,  // ui/lobby: the lobby root and its main panel
    BuildIngameScreens, // ui/ingame: the run's hub, HUD, pause, countdown, banner, continue offer and result
    BuildPopupScreens,  // ui/popup: the curtain call, award, mission, weekly and daily popups; the top banners
    BuildStoreScreens,  // ui/store: the store popups and the not-enough offer above them
    BuildSettingScreens, // ui/setting: the settings with their language and country lists
};

} // namespace

MainScreenNodes BuildMainSceneWithScreens(const MainSceneOptions& options)
{
    engine::BuildScope scope;
    MainScreenNodes nodes;
    nodes.world = BuildMainScene(options);
    nodes.ui = BuildFrameScreens();
    nodes.ui.world = &nodes.world;
    for (ScreenFolderBuilder build : kScreenFolders)
        build(nodes.ui);
    // It pointed into this function's own copy, good for the builders only.
    nodes.ui.world = nullptr;
    return nodes;
}

void RegisterMainScene()
{
    engine::SceneManager::RegisterScene(kMainSceneName, [](engine::Scene&) { BuildMainSceneWithScreens(); });
}

} // namespace zib
