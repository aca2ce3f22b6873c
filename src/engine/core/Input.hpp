#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector2.hpp"

namespace engine {

enum class KeyCode : uint8_t {
    None,
    Escape, // the phone's back key
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Space,
    Return,
    Backspace,
    Tab,
    P,
    Count
};

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

// One finger (or the mouse, as finger 0). Positions are screen pixels with the
// origin at the bottom left, y up.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// What the player pressed, polled by game code. The backend (or a test) queues
// raw events; they take effect at the next frame's input phase, so "down this
// frame" holds for exactly one frame. A press and release queued for the same
// frame are spread over two frames so neither is lost.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();

    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // The mouse is finger 0.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();

    // Raw events (backend and tests).
    static void QueueKey(KeyCode key, bool down);
    static void QueuePointerDown(int fingerId, Vector2 position);
    static void QueuePointerMove(int fingerId, Vector2 position);
    static void QueuePointerUp(int fingerId, Vector2 position);
    static void QueueTap(int fingerId, Vector2 position)
    {
        QueuePointerDown(fingerId, position);
        QueuePointerUp(fingerId, position);
    }

    // Frame loop: clears last frame's edges and applies the queued events.
    static void BeginFrame();
    static void Reset();
};

// The screen the game draws on. The backend sets it; tests set it directly.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void Set(int width, int height, float dpi);
};

} // namespace engine
