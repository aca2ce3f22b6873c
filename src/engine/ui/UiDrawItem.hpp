#pragma once

#include <array>

#include "engine/math/Vector3.hpp"
#include "engine/ui/Color.hpp"
#include "engine/ui/Rect.hpp"

namespace engine {

class Canvas;
class Graphic;
class UiModelHolder;

// One thing to draw, in order (the first is at the back). The renderer reads the
// widget for its kind of content (an image's sprite and fill, a text's glyphs,
// a model holder's model) and draws it inside the clip rectangle.
struct UiDrawItem {
    const Canvas* canvas = nullptr;
    // Exactly one of these is set.
    const Graphic* graphic = nullptr;
    const UiModelHolder* model = nullptr;
    // Lower left, upper left, upper right, lower right, in screen pixels.
    std::array<Vector3, 4> corners;
    Color color;
    // The screen area masks above it leave visible (the screen when unmasked).
    Rect clip;
};

} // namespace engine
