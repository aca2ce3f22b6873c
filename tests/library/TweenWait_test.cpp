/*
 * Runs tween and wait routines against a headless application one frame at a time, and checks
 * positions or the number of frames used. The fixture puts a FakeRect and a Pausable on one
 * object: the tween moves the first, while the second starts the routines and can also be handed
 * to them as their pause source. SetFrame fixes the length of the frames that follow, so a test
 * calls it before stepping. The lengths used, 0.125 and 0.3125, are exact in binary, so the sums
 * carry no rounding error.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "library/util/TweenTool.hpp"
#include "library/util/YieldTool.hpp"

using namespace zib;

namespace {

// A stand-in for a screen element's rectangle (anchored position only).
class FakeRect : public Component {
public:
    Vector2 anchoredPosition() const { return m_pos; }
    void SetAnchoredPosition(Vector2 p) { m_pos = p; }

private:
    Vector2 m_pos;
};

// The flag is a plain field, so a test can flip it between two frames.
class Pausable : public Component, public INeedPauseState {
public:
    bool IsPause() const override { return paused; }
    bool paused = false;
};

class TweenWaitTest : public ::testing::Test {
protected:
    explicit TweenWaitTest(int fps = 8) : app(Options(fps))
    {
        GameObject* go = GameObject::Create("Element");
        rect = go->AddComponent<FakeRect>();
        owner = go->AddComponent<Pausable>();
    }
    // Static because the constructor calls it while initializing app, before the other members are
    // set.
    static AppOptions Options(int fps)
    {
        AppOptions o;
        o.fps = fps;
        return o;
    }
    // The cast is unchecked and holds only as long as the application runs on a HeadlessBackend.
    void SetFrame(double seconds) { static_cast<HeadlessBackend&>(app.backend()).SetDelta(seconds); }
    // x after each frame until the routine ends (at most `limit` frames).
    std::vector<float> Trace(Routine r, int limit = 50)
    {
        RoutineHandle h = owner->StartRoutine(std::move(r));
        std::vector<float> xs;
        // The frame in which the routine ends is recorded too, so a trace repeats the last
        // position once. The limit stops a routine that would not finish.
        for (int i = 0; i < limit && owner->IsRoutineRunning(h); ++i) {
            app.Step();
            xs.push_back(rect->anchoredPosition().x);
        }
        return xs;
    }

    Application app;
    FakeRect* rect;
    Pausable* owner;
};

} // namespace

TEST_F(TweenWaitTest, TweenIsLinearAndLandsOnTheTarget)
{
    struct Case {
        double frame;
        std::vector<float> xs; // after each frame; the routine started in the frame before
    };
    // At 0.125 s a frame moves x by 12.5, so eight frames reach 100 and the ninth ends the
    // routine. At 0.3125 s the step is 31.25, and the fourth would give 125.
    const Case cases[] = {
        {0.125, {12.5f, 25, 37.5f, 50, 62.5f, 75, 87.5f, 100, 100}},
        {0.3125, {31.25f, 62.5f, 93.75f, 100, 100}}, // the fourth step would overshoot: it stops on 100
    };
    for (const Case& c : cases) {
        rect->SetAnchoredPosition({0, 0});
        SetFrame(c.frame);
        std::vector<float> xs = Trace(TweenTool::UIPositionTween(Ref<FakeRect>(rect), 100, 0, 1.0f, true));
        // Fatal, because the loop below indexes c.xs by the size of xs.
        ASSERT_EQ(xs.size(), c.xs.size()) << c.frame;
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_FLOAT_EQ(xs[i], c.xs[i]) << c.frame << " #" << i;
    }
    rect->SetAnchoredPosition({5, 5});
    // With a duration of 0 the routine takes one frame and leaves x at 5.
    EXPECT_EQ(Trace(TweenTool::UIPositionTween(Ref<FakeRect>(rect), 100, 0, 0.0f, true)), std::vector<float>{5});
}

TEST_F(TweenWaitTest, PauseSourceAndTimeScaleHoldTheClocks)
{
    SetFrame(0.125);
    // 1 s wait, paused for 2 s in the middle: it takes 2 s longer.
    auto framesToFinish = [&](bool pauseHalfway, bool scaled, float timeScale) {
        Time::SetTimeScale(timeScale);
        RoutineHandle h = owner->StartRoutine(YieldTool::WaitForSecond(1.0f, scaled, owner));
        int frames = 0;
        // The cap of 100 frames doubles as the result for a wait that does not finish.
        while (owner->IsRoutineRunning(h) && frames < 100) {
            // Paused for frames 4 to 19, which is 16 frames or 2 s. A wait of 1 s takes 8 frames,
            // so the paused one takes 24.
            owner->paused = pauseHalfway && frames >= 4 && frames < 20;
            app.Step();
            ++frames;
        }
        owner->paused = false;
        Time::SetTimeScale(1.0f);
        return frames;
    };
    EXPECT_EQ(framesToFinish(false, true, 1.0f), 8);
    EXPECT_EQ(framesToFinish(true, true, 1.0f), 8 + 16);
    EXPECT_EQ(framesToFinish(false, false, 0.0f), 8) << "real time runs while the game is paused";
    EXPECT_EQ(framesToFinish(false, true, 0.0f), 100) << "game time does not";

    // The tween holds still while paused, then goes on where it was.
    rect->SetAnchoredPosition({0, 0});
    owner->paused = false;
    RoutineHandle h = owner->StartRoutine(TweenTool::UIPositionTween(Ref<FakeRect>(rect), 100, 0, 1.0f, false, owner));
    app.Step(3);
    const float before = rect->anchoredPosition().x;
    owner->paused = true;
    // 16 frames are 2 s, twice the length of the whole tween, so a clock that kept running would
    // have carried x to 100.
    app.Step(16);
    EXPECT_EQ(rect->anchoredPosition().x, before);
    owner->paused = false;
    int more = 0;
    while (owner->IsRoutineRunning(h) && more < 50) {
        app.Step();
        ++more;
    }
    EXPECT_EQ(rect->anchoredPosition().x, 100);
}

TEST_F(TweenWaitTest, WaitOfNothingTakesNoFrame)
{
    SetFrame(0.125);
    // StartRoutine runs the routine at once up to its first wait. With nothing to wait for, it is
    // over before the call returns.
    RoutineHandle none = owner->StartRoutine(YieldTool::WaitForSecond(0.0f, true));
    EXPECT_FALSE(owner->IsRoutineRunning(none));
    // 0.01 s is far less than a frame, but time is checked once per frame, so it costs a whole
    // one.
    RoutineHandle tiny = owner->StartRoutine(YieldTool::WaitForSecond(0.01f, true));
    EXPECT_TRUE(owner->IsRoutineRunning(tiny));
    app.Step();
    EXPECT_FALSE(owner->IsRoutineRunning(tiny));
}
