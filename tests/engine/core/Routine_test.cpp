/*
 * Exercises coroutine routines against a real Application stepped by hand. A routine runs up to
 * its first wait inside StartRoutine, and later steps resume it as frames, scaled time, real time,
 * fixed steps or conditions allow. The tests count the frames each wait takes and check that
 * stopping a routine, or hiding or destroying its owner, ends it. Most use a frame of 0.125 s, so
 * expected counts can be worked out exactly; the last test uses 30 and 60 fps, where the step is
 * not exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

using namespace engine;

namespace {

// Adds nothing to Component; routines just need some component to own them.
class Host : public Component {};

// Frames stepped at 8 fps: 0.125 s of unscaled time per frame, exact in binary.
class RoutineTest : public ::testing::Test {
protected:
    // The application is built in the initialiser list, so it exists before the host object is
    // created.
    RoutineTest() : app(Options()) { host = GameObject::Create("host")->AddComponent<Host>(); }
    static AppOptions Options()
    {
        AppOptions o;
        o.fps = 8;
        return o;
    }
    // Steps until the flag turns true; returns frames taken, or -1 after `limit`.
    int FramesUntil(const bool& flag, int limit = 200)
    {
        for (int i = 1; i <= limit; ++i) {
            app.Step();
            if (flag)
                return i;
        }
        return -1;
    }
    Application app;
    Host* host;
};

// The wait is made inside the coroutine, so each start gets a fresh one. The function is taken by
// value and lives in the coroutine's frame, but done is a reference and must outlive the routine.
Routine WaitThen(std::function<Routine()> wait, bool& done)
{
    co_await wait();
    done = true;
}

Routine SecondsWait(float s) { co_await Seconds(s); }
Routine RealWait(float s) { co_await RealSeconds(s); }
Routine OneFrame() { co_await NextFrame(); }

} // namespace

TEST_F(RoutineTest, FirstStepRunsInsideTheStartingCall)
{
    int steps = 0;
    // The lambda is kept in a named variable because a coroutine reaches its captures through the
    // lambda object. Calling a temporary would leave them dangling after the first wait.
    auto r = [&]() -> Routine {
        ++steps;
        co_await NextFrame();
        ++steps;
    };
    host->StartRoutine(r());
    EXPECT_EQ(steps, 1);
    app.Step();
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, AwaitablesAtTimeScales)
{
    struct Case {
        const char* what;
        float scale;
        std::function<Routine()> wait;
        int frames; // -1: never within the limit
    };
    // Frame counts follow from 0.125 s a frame: 1 s takes 8 frames at scale 1 and 16 at scale 0.5,
    // where each frame adds 0.0625 s. Real seconds and NextFrame ignore the scale.
    const Case cases[] = {
        {"next frame at 1", 1.0f, [] { return OneFrame(); }, 1},
        {"next frame at 0", 0.0f, [] { return OneFrame(); }, 1},
        {"1 s at 1", 1.0f, [] { return SecondsWait(1.0f); }, 8},
        {"1 s at 0.5", 0.5f, [] { return SecondsWait(1.0f); }, 16},
        {"1 s at 0 never ends", 0.0f, [] { return SecondsWait(1.0f); }, -1},
        {"1 real s at 0", 0.0f, [] { return RealWait(1.0f); }, 8},
        {"1 real s at 0.5", 0.5f, [] { return RealWait(1.0f); }, 8},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Time::SetTimeScale(k.scale);
        bool done = false;
        RoutineHandle h = host->StartRoutine(WaitThen(k.wait, done));
        EXPECT_EQ(FramesUntil(done, 60), k.frames);
        // The case that never ends is still waiting here and holds a reference to done, which goes
        // out of scope with this round.
        host->StopRoutine(h);
    }
    Time::SetTimeScale(1.0f);
}

TEST_F(RoutineTest, FixedStepFollowsScaledTime)
{
    // 0.125 s frames and 1/32 s fixed steps: 4 steps a frame at scale 1, none at 0.
    Time::SetFixedDeltaTime(1.0f / 32.0f);
    int steps = 0;
    auto r = [&]() -> Routine {
        for (;;) {
            co_await FixedStep();
            ++steps;
        }
    };
    host->StartRoutine(r());
    app.Step();
    EXPECT_EQ(steps, 4);
    // 0.125 * 0.25 is 1/32 s, exactly one fixed step.
    Time::SetTimeScale(0.25f);
    app.Step();
    EXPECT_EQ(steps, 5);
    Time::SetTimeScale(0.375f);
    app.Step(); // 1.5 steps of time: one now, the half carried over
    EXPECT_EQ(steps, 6);
    app.Step();
    // The carried half plus another 1.5 makes two whole steps.
    EXPECT_EQ(steps, 8);
    Time::SetTimeScale(0.0f);
    app.Step();
    EXPECT_EQ(steps, 8);
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame)
{
    std::vector<std::string> order;
    auto r = [&]() -> Routine {
        order.push_back("start");
        co_await EndOfFrame();
        order.push_back("eof " + std::to_string(Time::frameCount()));
        co_await EndOfFrame();
        order.push_back("eof " + std::to_string(Time::frameCount()));
    };
    host->StartRoutine(r());
    app.Step();
    app.Step();
    // The second wait begins at the end of frame 1 and is not met by that same end, so it resumes
    // in frame 2. "start" comes before any frame.
    EXPECT_EQ(order, (std::vector<std::string>{"start", "eof 1", "eof 2"}));
}

TEST_F(RoutineTest, UntilWhileAndNestedRoutines)
{
    bool gate = false;
    std::vector<std::string> order;
    auto inner = [&]() -> Routine {
        order.push_back("inner");
        co_await Until([&] { return gate; });
        order.push_back("inner done");
    };
    auto outer = [&]() -> Routine {
        co_await Until([] { return true; }); // already true: no wait
        order.push_back("outer");
        co_await inner();
        order.push_back("outer done");
        co_await While([&] { return gate; });
        order.push_back("gate closed");
    };
    host->StartRoutine(outer());
    // No frame has run yet: the start carries on through the met condition and into the nested
    // routine, up to its first real wait.
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
    app.Step(3);
    EXPECT_EQ(order.size(), 2u);
    gate = true;
    // One frame is enough for inner to finish and outer to carry on after it. Outer then stops at
    // While, since the gate is now open.
    app.Step();
    EXPECT_EQ(order.back(), "outer done");
    gate = false;
    app.Step();
    EXPECT_EQ(order.back(), "gate closed");
}

TEST_F(RoutineTest, HidingOrDestroyingTheOwnerEndsIt)
{
    struct Case {
        const char* what;
        std::function<void(GameObject*)> act;
    };
    const Case cases[] = {
        {"hidden", [](GameObject* go) { go->SetActive(false); }},
        {"destroyed", [](GameObject* go) { Destroy(go); }},
        {"parent hidden", [](GameObject* go) { go->transform()->parent()->gameObject()->SetActive(false); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameObject* parent = GameObject::Create("parent");
        GameObject* go = GameObject::Create("owner", parent->transform());
        Host* owner = go->AddComponent<Host>();
        int after = 0;
        bool destroyedLocal = false;
        // Lives in the coroutine's frame, so its destructor shows when that frame is destroyed.
        struct Flag {
            bool* f;
            ~Flag() { *f = true; }
        };
        auto r = [&]() -> Routine {
            Flag flag{&destroyedLocal};
            // Half a second is 4 frames, so the 10 steps further down would reach the increment if
            // the routine had survived.
            co_await Seconds(0.5f);
            ++after;
        };
        RoutineHandle h = owner->StartRoutine(r());
        app.Step();
        k.act(go);
        EXPECT_TRUE(destroyedLocal); // the frame is gone at once, locals included
        // The handle is checked through another component, because the owner itself may already be
        // destroyed.
        EXPECT_FALSE(host->IsRoutineRunning(h));
        app.Step(10);
        EXPECT_EQ(after, 0);
        // Removes the parent and whatever is left under it before the next case.
        Destroy(parent);
    }
}

TEST_F(RoutineTest, StopByNameAndFromInside)
{
    int a = 0, b = 0;
    auto count = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    };
    host->StartRoutine(count(a), "blink");
    host->StartRoutine(count(b), "other");
    app.Step(2);
    host->StopRoutine("blink");
    app.Step(2);
    // Each count begins at 1 from the start call. The first gains 2 before it is stopped and the
    // second gains 4.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);

    // A routine that hides its own owner stops at its next wait.
    int steps = 0;
    auto self = [&]() -> Routine {
        ++steps;
        host->gameObject()->SetActive(false);
        ++steps; // still runs to the next wait
        co_await NextFrame();
        ++steps;
    };
    host->StartRoutine(self());
    EXPECT_EQ(steps, 2);
    // Showing the owner again does not revive a routine that hiding has ended.
    host->gameObject()->SetActive(true);
    app.Step(2);
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, AStartOnAnInactiveObjectIsRefused)
{
    host->gameObject()->SetActive(false);
    int steps = 0;
    auto r = [&]() -> Routine {
        ++steps;
        co_return;
    };
    RoutineHandle h = host->StartRoutine(r());
    // A refused start gives an empty handle, and not even the first step runs.
    EXPECT_FALSE(h);
    EXPECT_EQ(steps, 0);
}

// At a fixed step of 1/fps a wait of t ends on frame round(t * fps): summed
// float steps fall just short of t, which must not cost a frame. Timed
// destroys follow the same rule.
TEST(TimedWaits, EndOnTheFrameThatReachesTheTarget)
{
    for (int fps : {30, 60}) {
        for (float seconds : {0.1f, 0.5f, 1.0f, 2.5f, 7.0f}) {
            SCOPED_TRACE(std::to_string(fps) + " fps, " + std::to_string(seconds) + " s");
            AppOptions o;
            o.fps = fps;
            Application app(o);
            Host* host = GameObject::Create("host")->AddComponent<Host>();
            // The reference turns false once the object is destroyed, which lets the loop below
            // see the frame it happens in.
            Ref<GameObject> doomed(GameObject::Create("doomed"));
            Destroy(doomed.get(), seconds);
            bool scaled = false, real = false;
            host->StartRoutine(WaitThen([seconds] { return SecondsWait(seconds); }, scaled));
            host->StartRoutine(WaitThen([seconds] { return RealWait(seconds); }, real));
            // For example 0.1 s at 30 fps gives frame 3, and 2.5 s at 60 fps gives 150. Rounding
            // is needed because 0.1f is not exactly a tenth.
            const int want = static_cast<int>(std::lround(seconds * static_cast<float>(fps)));
            int scaledAt = -1, realAt = -1, destroyedAt = -1;
            // The extra frames let a late finish be reported with its real frame number instead of
            // -1.
            for (int frame = 1; frame <= want + 3; ++frame) {
                app.Step();
                // Only the first frame that sees the flag is kept, since the flag stays true
                // afterwards.
                if (scaled && scaledAt < 0)
                    scaledAt = frame;
                if (real && realAt < 0)
                    realAt = frame;
                if (!doomed && destroyedAt < 0)
                    destroyedAt = frame;
            }
            EXPECT_EQ(scaledAt, want);
            EXPECT_EQ(realAt, want);
            EXPECT_EQ(destroyedAt, want);
        }
    }
}
