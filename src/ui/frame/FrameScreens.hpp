#pragma once

#include "library/GameNamespace.hpp"
#include "ui/frame/UIBuildContext.hpp"

namespace engine {
class GameObject;
}

namespace zib {

class ExitPopup;

// Canvas sort orders, bottom to top.
inline constexpr int kGameCanvasOrder = 10;
inline constexpr int kLobbyCanvasOrder = 20;
inline constexpr int kPopupCanvasOrder = 30;
inline constexpr int kTopCanvasOrder = 40;

// The frame's part of "Main": the four canvases, the UI managers (root "UIManager": UIManager,
// BackButtonHandler, PopupManager), the confirm dialog, the busy indicator, the connect overlay and the ad
// reward popup. Call inside the scene's build scope, before the screen folders.
UIBuildContext BuildFrameScreens();

// A root canvas named `name` at `order`, fitted to the screen's shape (BackgroundSize).
GameObject* BuildCanvas(const char* name, int order);

// The quit dialog of the start-up scene, under `parent` (a canvas).
ExitPopup* BuildExitPopup(GameObject* parent);

} // namespace zib
