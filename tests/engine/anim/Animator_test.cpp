/*
 * Runs an Animator inside a headless application and checks what a game sees of it: the current
 * state, normalized time, fired events, posed nodes and log warnings. The fixture builds a small
 * runner, connects event handlers that append to a list, and lets a test choose the length of its
 * frames. A test typically asks for a state or sets a parameter, steps frames, then compares the
 * results with times worked out by hand. The requests take effect as frames are stepped, so the
 * order of asking, stepping and checking matters throughout.
 */
#include <gtest/gtest.h>

#include "support/UpdateHook.hpp"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvents.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

using namespace engine;

namespace {

// run: a 1 s loop with steps at 0, 0.25 and 0.75 (listed out of order on
// purpose) and a foot track; jump: 0.5 s, lands at its end, back to run on
// exit; hit: 0.25 s, fades back to run. "fast" is run's clip at double speed.
const char* kController = R"({
  "name": "test",
  "parameters": [
    {"name": "Jump", "type": "bool"},
    {"name": "Lane", "type": "int"},
    {"name": "Speed", "type": "float", "default": 1.0},
    {"name": "Hit", "type": "trigger"}
  ],
  "clips": [
    {"name": "idle", "length": 2.0},
    {"name": "run", "length": 1.0,
     "events": [{"time": 0.0, "function": "Step0"}, {"time": 0.75, "function": "Step75"},
                {"time": 0.25, "function": "Step25"}],
     "tracks": [{"node": "Foot", "position": [[0, 0, 0, 0], [0.5, 0, 1, 0], [1.0, 0, 0, 0]]}]},
    {"name": "jump", "length": 0.5, "events": [{"time": 1.0, "function": "Land", "int": 7}]},
    {"name": "hit", "length": 0.25}
  ],
  "defaultState": "run",
  "states": [
    {"name": "idle", "clip": "idle", "loop": true},
    {"name": "run", "clip": "run", "loop": true, "transitions": [
      {"to": "jump", "conditions": [{"parameter": "Jump", "mode": "if"}]},
      {"to": "lane2", "conditions": [{"parameter": "Lane", "mode": "equals", "threshold": 2}]},
      {"to": "fast", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 1.5}]}]},
    {"name": "jump", "clip": "jump", "transitions": [{"to": "run", "exitTime": 1.0}]},
    {"name": "hit", "clip": "hit", "transitions": [{"to": "run", "exitTime": 1.0, "fade": 0.25}]},
    {"name": "lane2", "clip": "idle", "loop": true},
    {"name": "fast", "clip": "run", "speed": 2.0, "loop": true}
  ],
  "anyState": [{"to": "hit", "conditions": [{"parameter": "Hit", "mode": "if"}]}]
})";

// Parses the text afresh on each call, so animators given separate calls share no controller
// object. A parse failure is recorded but does not end the test, because the fatal assertion
// cannot be used in a function that returns a value.
std::shared_ptr<const AnimatorController> Controller()
{
    std::string error;
    auto c = AnimatorController::Parse(kController, "test controller", &error);
    EXPECT_TRUE(c) << error;
    return c;
}

// Eight frames a second make a frame of 0.125 s, which a float holds exactly, so sums of such
// frames land on event times and clip ends without rounding drift.
AppOptions EightFps()
{
    AppOptions o;
    o.fps = 8;
    return o;
}

// A runner with a foot two levels down and a head, animated by the test
// controller; every clip event is written to `fired`.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() : app(EightFps())
    {
        // The tests step frames as long as 3.25 s. The limit is raised to 10 s so that such a
        // frame is not cut short.
        Time::SetMaximumDeltaTime(10.0f);
        root = GameObject::Create("Runner");
        GameObject* leg = GameObject::Create("Leg", root->transform());
        foot = GameObject::Create("Foot", leg->transform())->transform();
        head = GameObject::Create("Head", root->transform())->transform();
        // Height 1 matches the height of the point used in the look-at test, which makes the
        // direction to it exactly sideways.
        head->SetLocalPosition({0.0f, 1.0f, 0.0f});
        animator = root->AddComponent<Animator>(Controller());
        events = AnimationEvents::Of(root);
        // The lambda copies the name pointer, which stays valid because it points at a string
        // literal. An event with a non-zero int is stored with its value, as in "Land:7"; an int
        // of zero leaves the bare name.
        for (const char* name : {"Step0", "Step25", "Step75", "Land"})
            connections.push_back(events->On(name, [this, name](int arg) {
                fired.push_back(arg ? std::string(name) + ":" + std::to_string(arg) : std::string(name));
            }));
    }
    // Sets the length of the coming frames and then runs them. The cast is unchecked, so the
    // application must be running on the headless backend.
    void Frames(int count, float dt)
    {
        static_cast<HeadlessBackend&>(app.backend()).SetDelta(dt);
        app.Step(count);
    }

    // Declared first, so it exists before the constructor body creates objects and is destroyed
    // after the connections and the list the handlers write to.
    Application app;
    GameObject* root = nullptr;
    Transform* foot = nullptr;
    Transform* head = nullptr;
    Animator* animator = nullptr;
    AnimationEvents* events = nullptr;
    std::vector<Connection> connections;
    std::vector<std::string> fired;
};

using Names = std::vector<std::string>;

} // namespace

// 2.5 passes of the run loop, however the time is cut up or sped up: each
// event once per pass, in time order, never twice at a frame boundary.
TEST_F(AnimatorTest, EventsFireOncePerPassWhateverTheStepOrSpeed)
{
    struct Case {
        const char* label;
        const char* state;
        float animatorSpeed;
        float dt;
        int frames;
    };
    // In each row frames × dt × speeds comes to 2.5 passes of the 1 s clip. For example 8 × 0.3125
    // = 2.5, and 10 × 0.25 × state speed 2 × animator speed 0.5 = 2.5.
    const Case cases[] = {
        {"frames on event times", "run", 1.0f, 0.125f, 20},
        {"one big step", "run", 1.0f, 2.5f, 1},
        {"frames between event times", "run", 1.0f, 0.3125f, 8},
        {"animator speed 2", "run", 2.0f, 0.125f, 10},
        {"animator speed 0.5", "run", 0.5f, 0.125f, 40},
        {"state speed 2", "fast", 1.0f, 0.125f, 10},
        {"state speed 2, animator 0.5", "fast", 0.5f, 0.25f, 10},
        {"state speed 2, big step", "fast", 1.0f, 1.25f, 1},
    };
    // Two full passes and half of a third: the last one stops at 0.5, after Step25 and before
    // Step75.
    const Names expected = {"Step0", "Step25", "Step75", "Step0", "Step25", "Step75", "Step0", "Step25"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        animator->Play(c.state);
        animator->SetSpeed(c.animatorSpeed);
        fired.clear();
        Frames(c.frames, c.dt);
        EXPECT_EQ(fired, expected);
        EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 2.5f);
        // Leaves the state so that the next row's Play really starts it. Asking for a state that
        // is already playing does nothing, and the time would carry on from 2.5.
        animator->Play("idle");
    }
}

TEST_F(AnimatorTest, NormalizedTimeCountsPassesAndKeepsGrowingAfterTheEnd)
{
    struct Case {
        const char* state;
        float seconds;
        float expected;
    };
    // Normalized time is seconds × state speed / clip length: idle gives 1.5 / 2 = 0.75, fast
    // gives 1.25 × 2 / 1 = 2.5, and jump gives 0.25 / 0.5 = 0.5. The whole part counts finished
    // passes.
    const Case cases[] = {
        {"run", 0.375f, 0.375f}, {"run", 3.25f, 3.25f}, {"idle", 1.5f, 0.75f},
        {"fast", 1.25f, 2.5f},   {"jump", 0.25f, 0.5f}, {"hit", 0.125f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The explicit start time of 0 forces a restart. The first two rows both use run, and
        // without it the second would go on from 0.375.
        animator->Play(c.state, -1, 0.0f);
        Frames(1, c.seconds);
        EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), c.expected);
        EXPECT_TRUE(animator->IsInState(c.state));
    }
    // A non-looping state without a way out runs past 1 and fires its end once.
    auto oneShot = std::make_shared<AnimatorController>();
    AnimationClip once("once", 0.5f);
    once.AddEvent({1.0f, "Land", 0});
    AnimatorState state;
    state.name = "once";
    // The clip is added before the state, because the state refers to it by what AddClip returns.
    state.clip = oneShot->AddClip(once);
    oneShot->AddState(state);
    animator->SetController(oneShot);
    fired.clear();
    // 1.5 s over a 0.5 s clip gives 3.0. The end at 1.0 is passed once, and the time spent beyond
    // it must not fire Land again.
    Frames(6, 0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 3.0f);
    EXPECT_EQ(fired, Names{"Land"});
}

TEST_F(AnimatorTest, CrossFadeKeepsTheOldStateCurrentUntilTheFadeEnds)
{
    Frames(4, 0.125f); // run at 0.5
    animator->CrossFade("idle", 0.25f);
    EXPECT_TRUE(animator->IsInState("run"));
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->GetNextStateInfo().name, "idle");

    fired.clear();
    Frames(1, 0.125f);
    EXPECT_EQ(animator->GetCurrentStateName(), "run");
    // One frame into the fade both states have moved by 0.125 s: run from 0.5 to 0.625, and idle,
    // whose clip lasts 2 s, to 0.125 / 2 = 0.0625.
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 0.625f);
    EXPECT_FLOAT_EQ(animator->GetNextStateInfo().normalizedTime, 0.0625f);

    Frames(1, 0.125f);
    EXPECT_EQ(animator->GetCurrentStateName(), "idle");
    EXPECT_FALSE(animator->IsInTransition());
    // The new state's time ran during the fade.
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 0.125f);
    // The outgoing state still fired what it passed during the fade.
    EXPECT_EQ(fired, Names{"Step75"});
}

TEST_F(AnimatorTest, AskingForTheStateAlreadyPlayingDoesNotRestartIt)
{
    Frames(4, 0.125f);
    fired.clear();
    animator->Play("run");
    animator->CrossFade("run", 0.2f);
    // Neither request gave a start time, so both are ignored for the running state, and run keeps
    // its 0.5.
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 0.5f);

    // A fade asked for every frame (a plane re-playing its climb) still ends on time.
    for (int i = 0; i < 2; ++i) {
        // The second request arrives with half the fade done. If it began the fade anew, 0.125 s
        // would still be left after this loop and run would still be current.
        animator->CrossFade("idle", 0.25f);
        Frames(1, 0.125f);
    }
    EXPECT_TRUE(animator->IsInState("idle"));

    // An explicit start does restart.
    animator->Play("run");
    Frames(2, 0.125f);
    fired.clear();
    // Play with a start time takes effect at once, as the check below sees before a frame has run.
    // The next frame then passes time 0 again, so Step0 fires.
    animator->Play("run", -1, 0.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 0.0f);
    Frames(1, 0.125f);
    EXPECT_EQ(fired, Names{"Step0"});
}

TEST_F(AnimatorTest, UnknownStatesAndLayersAreLoggedNoOps)
{
    Frames(2, 0.125f);
    LogCapture log;
    // Two unknown names and one layer out of range: each is logged once and changes nothing, so
    // run simply reaches 2 × 0.125 = 0.25.
    animator->Play("Jet_Box_Run_Left_Mov");
    animator->CrossFade("Jet_Wall_Left_End", 0.2f);
    animator->Play("idle", 3);
    EXPECT_TRUE(animator->IsInState("run"));
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 0.25f);
    EXPECT_EQ(log.Count("no state \"Jet_Box_Run_Left_Mov\"", LogLevel::Warning), 1);
    EXPECT_EQ(log.Count("no state \"Jet_Wall_Left_End\"", LogLevel::Warning), 1);
    EXPECT_EQ(log.Count("only layer 0", LogLevel::Warning), 1);
    EXPECT_FALSE(animator->HasState("Jet_Box_Run_Left_Mov"));
    EXPECT_TRUE(animator->HasState("jump"));
}

TEST_F(AnimatorTest, ParametersAndTriggersDriveTransitions)
{
    struct Case {
        const char* label;
        std::function<void(Animator&)> set;
        const char* expected;
    };
    // The rows start from run with default parameters. They also pin the edges: "greater" is
    // strict, so 1.5 does not pass a threshold of 1.5, and setting a bool through the integer
    // setter leaves the bool as it was.
    const Case cases[] = {
        {"bool", [](Animator& a) { a.SetBool("Jump", true); }, "jump"},
        {"int equal", [](Animator& a) { a.SetInteger("Lane", 2); }, "lane2"},
        {"int not equal", [](Animator& a) { a.SetInteger("Lane", 1); }, "run"},
        {"float above", [](Animator& a) { a.SetFloat("Speed", 2.0f); }, "fast"},
        {"float at threshold", [](Animator& a) { a.SetFloat("Speed", 1.5f); }, "run"},
        {"trigger", [](Animator& a) { a.SetTrigger("Hit"); }, "hit"},
        {"trigger reset", [](Animator& a) { a.SetTrigger("Hit"); a.ResetTrigger("Hit"); }, "run"},
        {"wrong type", [](Animator& a) { a.SetInteger("Jump", 1); }, "run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Going inactive and back starts over with default parameters.
        root->SetActive(false);
        root->SetActive(true);
        // Checks the reset before the row's own change, so a failure here points at the restart
        // and not at the transition.
        ASSERT_TRUE(animator->IsInState("run"));
        c.set(*animator);
        Frames(1, 0.125f);
        EXPECT_EQ(animator->GetCurrentStateName(), c.expected);
        // A trigger is used up by the transition it fired.
        EXPECT_FALSE(animator->GetBool("Hit"));
    }
}

TEST_F(AnimatorTest, ExitTimeHandsOverTheRemainderOfTheFrame)
{
    animator->SetBool("Jump", true);
    // The transition is taken before the frame's time is spent, so the whole 0.2 s goes to jump:
    // 0.2 / 0.5 = 0.4.
    Frames(1, 0.2f); // jump at 0.4
    // Cleared before jump ends. Otherwise run would meet its own condition again and go straight
    // back to jump.
    animator->SetBool("Jump", false);
    ASSERT_TRUE(animator->IsInState("jump"));
    fired.clear();
    Frames(1, 0.2f); // 0.8
    Frames(1, 0.2f); // ends at 0.5 s, then 0.1 s of run
    // Jump's end event comes before run's first one, and both fall in the same frame. The 0.1 s
    // left over after 0.5 s is passed on to run, not lost.
    EXPECT_EQ(fired, (Names{"Land:7", "Step0"}));
    EXPECT_TRUE(animator->IsInState("run"));
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 0.1f);

    // Exit with a fade: hit stays current through it.
    animator->SetTrigger("Hit");
    Frames(2, 0.125f); // hit reaches its end, the fade starts
    EXPECT_TRUE(animator->IsInState("hit"));
    EXPECT_TRUE(animator->IsInTransition());
    // The fade lasts 0.25 s, which is these two frames. Run has been playing since the fade began,
    // so it becomes current at 0.25 and not at 0.
    Frames(2, 0.125f);
    EXPECT_TRUE(animator->IsInState("run"));
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, HandlerThatChangesOrKillsTheAnimatorStopsTheRest)
{
    // Added after the fixture's own Step25 handler, so the event is still written to the list. The
    // frame is long enough for eight events, but the change of state inside the handler drops
    // those after Step25.
    auto replay = events->On("Step25", [this] { animator->Play("idle"); });
    Frames(1, 2.5f);
    EXPECT_EQ(fired, (Names{"Step0", "Step25"}));
    EXPECT_TRUE(animator->IsInState("idle"));

    // Without this the second half would switch to idle again at Step25, which would hide whether
    // destroying the runner is what stops the events.
    replay.Disconnect();
    auto kill = events->On("Step0", [this] { Destroy(root); });
    animator->Play("run", -1, 0.0f);
    fired.clear();
    Frames(1, 2.5f);
    EXPECT_EQ(fired, Names{"Step0"});
    // Runs one more frame with the runner destroyed. From here on the test must not use root,
    // animator or the nodes.
    Frames(1, 0.125f);
}

TEST_F(AnimatorTest, TracksPoseNamedNodesBelowTheAnimator)
{
    // The track names just "Foot", although the node sits below "Leg", so nodes are found by name
    // at any depth. Values run in a straight line between keys: 0.25 of the way from 0 to 0.5 s
    // gives 0.5, and at 0.875 s the height is (1 - 0.875) / 0.5 = 0.25.
    Frames(2, 0.125f); // 0.25 s: halfway to the top key
    EXPECT_FLOAT_EQ(foot->localPosition().y, 0.5f);
    Frames(2, 0.125f);
    EXPECT_FLOAT_EQ(foot->localPosition().y, 1.0f);
    Frames(3, 0.125f); // 0.875 s, on the way down
    EXPECT_FLOAT_EQ(foot->localPosition().y, 0.25f);
}

TEST_F(AnimatorTest, LookAtTurnsTheNamedNodeOrCallsTheGamesHook)
{
    animator->i_lookAtNode = "Head";
    animator->Rebind();
    float weight = 1.0f;
    // The weight is captured by reference, so an assignment further down is what the next frame's
    // callback passes on.
    connections.push_back(animator->onAnimatorIK().Subscribe([&] {
        animator->SetLookAtPosition({10.0f, 1.0f, 0.0f});
        animator->SetLookAtWeight(weight);
    }));
    Frames(1, 0.125f);
    EXPECT_TRUE(head->forward() == Vector3::right());
    weight = 0.5f;
    Frames(1, 0.125f);
    // Right is 90 degrees from forward, so half the weight leaves the head at 45 degrees.
    EXPECT_NEAR(Vector3::Angle(head->forward(), Vector3::forward()), 45.0f, 0.01f);
    weight = 0.0f;
    Frames(1, 0.125f);
    // At weight 0 the head faces forward again, so the turn of an earlier frame is not kept or
    // added to.
    EXPECT_TRUE(head->forward() == Vector3::forward());

    Vector3 seenPoint;
    float seenWeight = -1.0f;
    weight = 0.75f;
    // With a hook set, the point and weight go to the hook and the head is left unturned, as the
    // last check shows.
    animator->SetLookAtHook([&](Vector3 p, float w) {
        seenPoint = p;
        seenWeight = w;
    });
    Frames(1, 0.125f);
    EXPECT_TRUE(seenPoint == Vector3(10.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(seenWeight, 0.75f);
    EXPECT_TRUE(head->forward() == Vector3::forward());
}

TEST_F(AnimatorTest, FirstAnimatorUnderAnObjectIncludesInactiveOnes)
{
    GameObject* holder = GameObject::Create("Holder");
    GameObject* model = GameObject::Create("Model", holder->transform());
    // Switched off before the animator is added, so the search has to look into an inactive child.
    // A null object gives null.
    model->SetActive(false);
    Animator* inner = model->AddComponent<Animator>(Controller());
    EXPECT_EQ(Animator::FindFirst(holder), inner);
    EXPECT_EQ(Animator::FindFirst(root), animator);
    EXPECT_EQ(Animator::FindFirst(nullptr), nullptr);
}

TEST_F(AnimatorTest, RefusedSpeedsKeepTheOldOne)
{
    LogCapture log;
    animator->SetSpeed(1.3f);
    // A negative speed and a NaN are both turned down with a warning, and the accepted 1.3 stays.
    // NaN needs its own case because it compares false with everything, so a plain "less than
    // zero" test lets it through.
    animator->SetSpeed(-1.0f);
    animator->SetSpeed(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(animator->speed(), 1.3f);
    EXPECT_EQ(log.Count("refused", LogLevel::Warning), 2);
}

TEST_F(AnimatorTest, InstantiatedCopyPlaysOnItsOwnNodes)
{
    GameObject* copy = Instantiate(root);
    Animator* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    Frames(2, 0.125f);
    // The copy's own foot must move. If its tracks were still bound to the original's nodes, this
    // foot would stay at 0.
    EXPECT_FLOAT_EQ(copy->transform()->Find("Leg/Foot")->localPosition().y, 0.5f);
    copied->Play("idle");
    Frames(1, 0.125f);
    EXPECT_TRUE(animator->IsInState("run"));
    // The copy has its own, empty, handler registry.
    EXPECT_FALSE(copy->GetComponent<AnimationEvents>()->HasHandler("Step0"));
}

using Driver = testsupport::UpdateHook;

// A state the game asks for starts on the next frame, whichever of the caller
// and the animator updates first, so the order of components never shows.
TEST_F(AnimatorTest, PlayFromAnotherComponentDoesNotDependOnUpdateOrder)
{
    // The objects are created in the order early, a, b, late, so that one caller can ask before
    // its animator updates and the other after.
    Driver* early = GameObject::Create("Early")->AddComponent<Driver>();
    Animator* a = GameObject::Create("A")->AddComponent<Animator>(Controller());
    Animator* b = GameObject::Create("B")->AddComponent<Animator>(Controller());
    Driver* late = GameObject::Create("Late")->AddComponent<Driver>();
    // Lets the new components get through their first frame before the callbacks are set and the
    // counting starts.
    Frames(1, 0.125f);
    int frame = 0;
    early->onUpdate = [&] {
        if (++frame == 1)
            a->CrossFade("jump", 0.25f);
    };
    // Reads the counter that the early callback has already raised, so both requests fall in the
    // same frame.
    late->onUpdate = [&] {
        if (frame == 1)
            b->CrossFade("jump", 0.25f);
    };
    for (int i = 0; i < 4; ++i) {
        Frames(1, 0.125f);
        EXPECT_EQ(a->GetCurrentStateName(), b->GetCurrentStateName()) << "frame " << i;
        EXPECT_FLOAT_EQ(a->GetCurrentNormalizedTime(), b->GetCurrentNormalizedTime()) << "frame " << i;
    }
    EXPECT_TRUE(a->IsInState("jump"));
    // The request is made in the first of four frames and starts on the next, which leaves 3 ×
    // 0.125 = 0.375 s of a 0.5 s clip: 0.75.
    EXPECT_FLOAT_EQ(a->GetCurrentNormalizedTime(), 0.75f);
}
