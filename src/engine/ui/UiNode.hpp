#pragma once

#include <string>
#include <string_view>

#include "engine/math/Vector2.hpp"
#include "engine/ui/Color.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/TextAnchor.hpp"

namespace engine {

class GameObject;
class Image;
class RectTransform;
class Text;

// Where a UI node sits in its parent's rectangle: anchors, pivot, the pivot's offset from the anchor point and
// the size (the size delta: for stretched anchors, the size beyond what the anchors give). Scene builders
// write one of these per node instead of five setter calls.
struct UiRect {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100.0f, 100.0f};

    // Centred on the parent's centre, moved by `position`.
    static UiRect Centered(Vector2 position, Vector2 size);
    // Pinned to a point of the parent (0..1 on each axis, {0, 1} is the top left) with the pivot at the same
    // point of the node, so `position` is the offset of that corner or edge: Pinned({0, 1}, {24, -24}, size)
    // keeps a 24-unit margin at the top left whatever the parent's size.
    static UiRect Pinned(Vector2 point, Vector2 position, Vector2 size);
    // Covers the parent, inset by the four margins.
    static UiRect Stretched(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
    // As wide as the parent less both margins, `height` tall, its top `top` units below the parent's top.
    static UiRect TopBand(float top, float height, float margin = 0.0f);
    static UiRect BottomBand(float bottom, float height, float margin = 0.0f);
};

// A UI node named `name` under `parent` (a root node when parent is null), placed by `rect`.
GameObject* CreateUiNode(std::string_view name, GameObject* parent, const UiRect& rect);
void ApplyUiRect(RectTransform& node, const UiRect& rect);

// The plain widgets on a node, set up as most screens want them.
Image* AddUiImage(GameObject* node, Color color, Sprite sprite = {});
// A label that takes no touches (so it never covers the button it sits on).
Text* AddUiText(GameObject* node, std::string_view text, int fontSize, Color color,
                TextAnchor alignment = TextAnchor::MiddleCenter);
// A plain white button with a black label (the platform's own overlays: ads, the game services' screens).
GameObject* CreateUiTextButton(std::string_view name, GameObject* parent, const UiRect& rect, std::string_view text,
                               int fontSize = 40);

} // namespace engine
