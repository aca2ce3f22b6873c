#pragma once

#include "library/GameNamespace.hpp"

namespace engine {
class GameObject;
}

namespace zib {

class BackButtonHandler;
class ConfirmPopup;
struct MainSceneNodes;
class PopupManager;
class TabButton;
class TabManager;
class UIManager;

// What the frame's builder made for the screen folders of "Main": the canvases to put screens on and the
// frame's components to bind. Each screen folder's build function takes it (see ui/MainScreens.cpp).
//
// The canvases, bottom to top: the run's screens, the lobby, the popups, and the top banners. Within the
// popup canvas, the shared popups lie under the dialogs, which lie under the busy overlays.
struct UIBuildContext {
    GameObject* gameCanvas = nullptr;
    GameObject* lobbyCanvas = nullptr;
    GameObject* popupCanvas = nullptr;
    GameObject* topCanvas = nullptr;
    // Inside popupCanvas.
    GameObject* popupLayer = nullptr;
    GameObject* dialogLayer = nullptr;
    GameObject* busyLayer = nullptr;

    // The run's world built before the screens (the run manager, the runner, the track), for the scene values
    // a screen gives the run (the lobby's ad diamond is the run manager's m_adDiamond). Set while the screen
    // folders build.
    const MainSceneNodes* world = nullptr;

    UIManager* uiManager = nullptr;
    BackButtonHandler* backButton = nullptr;
    PopupManager* popups = nullptr;
    ConfirmPopup* confirm = nullptr;

    // Set by ui/lobby for the folders after it: the character screens' tab screen, and the empty page of its
    // awards tab with that tab's button (hidden until a folder puts a TabWindow on the page, adds the page to
    // characterSetting->i_listTabWindow, binds the button as the page's i_objTabButton and shows it).
    TabManager* characterSetting = nullptr;
    GameObject* characterAwardsPage = nullptr;
    TabButton* characterAwardsTabButton = nullptr;
};

} // namespace zib
