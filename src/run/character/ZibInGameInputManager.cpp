/*
 * Turns touches and arrow keys into runner commands. Update follows one finger and passes its
 * press, moves and release to OnTouchEvent; a press may become a gold pocket coin or a ride, and a
 * long enough move becomes one swipe whose angle picks the command. Pause and resume events switch
 * touch input off and on. Both inputs act only while the run is playing.
 */
#include "run/character/ZibInGameInputManager.hpp"

#include <cmath>

#include "engine/core/Input.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/manager/InGameManager.hpp"

namespace zib {

namespace {

bool Playing()
{
    const InGameManager* manager = InGameManager::Instance();
    return manager && manager->GetState() == IRunState::STATE::PLAYING;
}

} // namespace

ZibInGameInputManager::ZibInGameInputManager(const ZibInGameInputManager& other)
    : Component(other), minSwipeInch(other.minSwipeInch)
{
}

ZibRunnerController* ZibInGameInputManager::runner() const
{
    return m_runner.get();
}

void ZibInGameInputManager::Awake()
{
    const float dpi = engine::Screen::dpi();
    // At 400 dots per inch the default 0.03 inch becomes 12 pixels; the fallback of 200 gives 6.
    minSwipeDistancePixels = minSwipeInch * (dpi > 0.0f && std::isfinite(dpi) ? dpi : 200.0f);
    m_runner = GetComponent<ZibRunnerController>();
    m_onPause = GameUIEvents::OnPauseRunning().Subscribe([this] { SetTriggerDisabled(); });
    m_onResume = GameUIEvents::OnResumeRunning().Subscribe([this] { SetTriggerEnabled(); });
    m_onStart = GameUIEvents::OnStartRunning().Subscribe([this] { SetTriggerEnabled(); });
}

void ZibInGameInputManager::Update()
{
    if (m_triggerEnabled) {
        for (const engine::Touch& t : engine::Input::touches()) {
            if (!m_touching) {
                if (t.phase != engine::TouchPhase::Began)
                    continue;
                // The first finger down is the touch; others are ignored until it lifts.
                m_touching = true;
                m_finger = t.fingerId;
                OnTouchEvent(t.position, TOUCH_TYPE::DOWN);
                continue;
            }
            if (t.fingerId != m_finger)
                continue;
            if (t.phase == engine::TouchPhase::Moved) {
                OnTouchEvent(t.position, TOUCH_TYPE::DRAG);
            } else if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) {
                m_touching = false;
                OnTouchEvent(t.position, TOUCH_TYPE::UP);
            }
        }
    } else {
        // Switching touch off forgets the finger without an UP event, so afterwards a new press is
        // needed.
        m_touching = false;
    }
    // Outside the trigger check: keys depend on the run's state, not on the touch switch.
    Arrows();
}

void ZibInGameInputManager::Arrows()
{
    ZibRunnerController* r = m_runner.get();
    if (!r || !Playing() || r->IsJumpSp() || r->IsGoldPocket())
        return;
    using engine::Input;
    using engine::KeyCode;
    // One command a frame at most; when several keys go down together, the first in this chain
    // wins.
    if (Input::GetKeyDown(KeyCode::LeftArrow))
        r->Left();
    else if (Input::GetKeyDown(KeyCode::RightArrow))
        r->Right();
    else if (Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::Space))
        r->Up();
    else if (Input::GetKeyDown(KeyCode::DownArrow))
        r->Down();
}

void ZibInGameInputManager::OnTouchEvent(engine::Vector2 position, TOUCH_TYPE type)
{
    if (!Playing() || !m_runner)
        return;
    switch (type) {
    case TOUCH_TYPE::DOWN:
        TouchDown(position);
        break;
    case TOUCH_TYPE::UP:
    // A release is tested as a swipe too, so a quick flick that reported no move in between still
    // counts.
    case TOUCH_TYPE::DRAG:
        TouchSwipe(position);
        break;
    }
}

void ZibInGameInputManager::TouchDown(engine::Vector2 position)
{
    ZibRunnerController* r = m_runner.get();
    if (r->IsJumpSp())
        return;
    touchStartPos = position;
    const bool goldPocket = r->IsGoldPocket();
    if (goldPocket)
        r->CreateTapCoin();
    const float now = engine::Time::time();
    // Presses at 5.00 and 5.20 are 0.2 apart and try a ride. m_bDrag still describes the previous
    // touch here, so a swipe followed by a tap is no double tap; it must be cleared only after
    // this test.
    if (!m_bDrag && !goldPocket && !r->isTouchDelay && now - lastTouchDownTime < doubleClickTimeLimit)
        r->TryRide();
    // A runner gone with the ride attempt (a restart from a handler) takes no more of this touch.
    if (!m_runner)
        return;
    m_bDrag = false;
    lastTouchDownTime = now;
}

void ZibInGameInputManager::TouchSwipe(engine::Vector2 position)
{
    ZibRunnerController* r = m_runner.get();
    if (r->IsGoldPocket() || m_bDrag)
        return;
    const engine::Vector2 delta = position - touchStartPos;
    // Written as a negated comparison so that a distance that is not a number is rejected as well.
    if (!(delta.magnitude() > minSwipeDistancePixels))
        return;
    m_bDrag = true;
    SwipeGesture(SwipeAngle(delta));
}

// Straight right is 90 degrees from up, and 90 + 360 - 45 wraps to 45. Down gives 135, left 225
// and up 315, each in the middle of its quarter in SwipeGesture. Adding 360 keeps the remainder
// from going negative.
float ZibInGameInputManager::SwipeAngle(engine::Vector2 delta)
{
    const float degrees = std::atan2(delta.x, delta.y) * engine::Mathf::Rad2Deg;
    return std::fmod(degrees + 360.0f - 45.0f, 360.0f);
}

// Each command owns a quarter turn including its lower bound, so exactly 90 is Down.
void ZibInGameInputManager::SwipeGesture(float angle)
{
    ZibRunnerController* r = m_runner.get();
    if (!r || r->IsJumpSp())
        return;
    if (angle < 90.0f)
        r->Right();
    else if (angle < 180.0f)
        r->Down();
    else if (angle < 270.0f)
        r->Left();
    else
        r->Up();
}

} // namespace zib
