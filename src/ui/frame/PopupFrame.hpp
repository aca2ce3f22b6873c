#pragma once

#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Color.hpp"
#include "engine/ui/UiNode.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Image;
class Text;
}

namespace zib {

class UIScreen;

// The frame every popup of the lobby wears, so they all read as one game: a full-screen root, the dim backdrop
// that takes every touch under the popup, a cream panel centred a little above the middle, the red title ribbon
// across the panel's top edge and the red close button at its top right. The screen's pop-in and backdrop
// fields are bound; the close button calls `onClose` of the screen.
namespace PopupFrame {

inline constexpr std::string_view kRibbon = "Sprite/UI/Frame/Ribbon";
inline constexpr std::string_view kCloseButton = "Sprite/UI/Frame/ButtonClose";
// The ribbon's height and how far it rises above the panel.
inline constexpr float kRibbonHeight = 128.0f;
inline constexpr float kRibbonRise = 56.0f;
// Where the panel's content begins below its top edge (under the ribbon).
inline constexpr float kContentTop = 96.0f;

struct Parts {
    GameObject* root = nullptr;
    GameObject* panel = nullptr;
    engine::Text* title = nullptr;
    engine::Button* close = nullptr;
};

// A rectangle pinned to `point` of its parent (0..1 each axis) with its own pivot at `pivot`, `position` away.
inline engine::UiRect PinnedAt(engine::Vector2 point, engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size)
{
    engine::UiRect r = engine::UiRect::Pinned(point, position, size);
    r.pivot = pivot;
    return r;
}

// A picture that stretches only its middle when its sprite declares 9-slice borders (rows, wells, price tags).
engine::Image* SlicedPicture(GameObject* parent, std::string_view name, const engine::UiRect& rect, std::string_view sprite,
                             engine::Color fallback);

// `screen` is added to the root by the caller first (its component sits on the root).
Parts Build(GameObject* root, engine::Vector2 panelSize, UIScreen* screen, float panelY = 24.0f);

template <class T>
Parts Build(GameObject* root, engine::Vector2 panelSize, T* screen, void (T::*onClose)(), float panelY = 24.0f)
{
    Parts parts = Build(root, panelSize, screen, panelY);
    parts.close->onClick().Bind(screen, onClose);
    return parts;
}

} // namespace PopupFrame

} // namespace zib
