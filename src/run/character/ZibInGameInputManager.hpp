#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/Vector2.hpp"

namespace zib {

class ZibRunnerController;

// The player's touches and arrow keys as the runner's four commands and the double tap that starts a ride.
// It reads the engine's input queue (the desktop backend, the tests and the autopilot all feed it): the first
// finger's press, moves and release are the touch; a move past the threshold is a swipe, at most one per touch.
class ZibInGameInputManager : public engine::Component {
public:
    enum class TOUCH_TYPE : int32_t { DOWN = 0, UP = 1, DRAG = 2 };
    static constexpr float doubleClickTimeLimit = 0.25f;

    ZibInGameInputManager() = default;
    ZibInGameInputManager(const ZibInGameInputManager& other);

    // Scene value: the shortest swipe in inches of screen.
    float minSwipeInch = 0.03f;
    // minSwipeInch at the screen's density (a screen that reports none counts as 200 dots per inch).
    float minSwipeDistancePixels = 0.0f;

    // Touch input on or off (off while the run is paused).
    void SetTriggerEnabled() { m_triggerEnabled = true; }
    void SetTriggerDisabled() { m_triggerEnabled = false; }
    bool triggerEnabled() const { return m_triggerEnabled; }

    // One pointer event at screen position `position` (pixels, y up); only acts while the run is playing.
    void OnTouchEvent(engine::Vector2 position, TOUCH_TYPE type);
    // The swipe's direction in degrees, 0 along the up-right diagonal and growing clockwise.
    static float SwipeAngle(engine::Vector2 delta);
    void SwipeGesture(float angle);

    ZibRunnerController* runner() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void TouchDown(engine::Vector2 position);
    void TouchSwipe(engine::Vector2 position);
    void Arrows();

    engine::Ref<ZibRunnerController> m_runner;
    bool m_triggerEnabled = true;
    bool m_bDrag = false;
    bool m_touching = false;
    int m_finger = -1;
    engine::Vector2 touchStartPos;
    float lastTouchDownTime = -10.0f;
    engine::Connection m_onPause;
    engine::Connection m_onResume;
    engine::Connection m_onStart;
};

} // namespace zib
