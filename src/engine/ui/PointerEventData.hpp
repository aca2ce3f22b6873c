#pragma once

#include "engine/core/Object.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

class GameObject;

// What a pointer handler is told. Positions are screen pixels, origin bottom
// left, y up.
struct PointerEventData {
    int fingerId = 0;
    Vector2 position;
    // Movement since the previous event of this pointer.
    Vector2 delta;
    Vector2 pressPosition;
    // The topmost raycast target under the pointer now, and where the press began.
    Ref<GameObject> pointerCurrentRaycast;
    Ref<GameObject> pointerPressRaycast;
    // The object that received the press (its down or click handler).
    Ref<GameObject> pointerPress;
    // The object that receives the drag.
    Ref<GameObject> pointerDrag;
    bool dragging = false;
    // Still a candidate for a click (no drag has taken the press away).
    bool eligibleForClick = false;
};

} // namespace engine
