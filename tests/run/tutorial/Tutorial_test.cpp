#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/progress/MyInfo.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "run/e2e/RunHarness.hpp"
#include "run/tutorial/TutorialController.hpp"
#include "run/tutorial/TutorialPointer.hpp"

namespace {

using runtest::Join;
using runtest::PatternTable;
using runtest::Repeat;
using runtest::RunHarness;
using runtest::STATE;
using zib::TutorialController;
using S = TutorialController::SWIPE_TYPE;

// The tutorial's obstacles in placement order, each alone with room before and after.
std::vector<std::string> TutorialRows()
{
    // The cells are the left, middle and right lanes, and each obstacle stands where the previous
    // answer leaves the runner. FN in the middle asks for left, FN on the left asks for right,
    // then JO and SO2 in the middle ask for up and down, and CB on the right asks for a climb to
    // the right.
    return Join({Repeat(",,", 24), {",FN,"}, Repeat(",,", 10), {"FN,,"}, Repeat(",,", 10), {",JO,"}, Repeat(",,", 10),
                 {",SO2,"}, Repeat(",,", 10), {",,CB"}, Repeat(",,", 30)});
}

std::string StageOf(std::vector<std::string> rows)
{
    // The track serves a pattern from its last row up, so the list is turned round to meet the
    // runner in the order written.
    std::reverse(rows.begin(), rows.end());
    return PatternTable({{"stage_000", rows}});
}

// A swipe on the screen: press, drag well past the threshold, lift, a frame each.
void Swipe(RunHarness& h, S direction)
{
    const engine::Vector2 from(400.0f, 400.0f);
    engine::Vector2 d;
    // A climb has no gesture of its own: it is the same sideways drag, and the obstacle decides
    // what comes of it.
    switch (direction) {
    case S::LEFT:
    case S::LEFT_CLIMB:
        d = engine::Vector2(-120.0f, 0.0f);
        break;
    case S::RIGHT:
    case S::RIGHT_CLIMB:
        d = engine::Vector2(120.0f, 0.0f);
        break;
    case S::UP:
        d = engine::Vector2(0.0f, 120.0f);
        break;
    case S::DOWN:
        d = engine::Vector2(0.0f, -120.0f);
        break;
    }
    engine::Input::QueuePointerDown(0, from);
    h.Frame();
    engine::Input::QueuePointerMove(0, from + d);
    h.Frame();
    engine::Input::QueuePointerUp(0, from + d);
    h.Frame();
}

S Wrong(S right)
{
    // A vertical swipe is wrong for both side moves and both climbs, so only UP needs another
    // answer.
    return right == S::UP ? S::DOWN : S::UP;
}

struct TutorialRun {
    // No rows: the shipped stage 0, the first run of a fresh profile.
    explicit TutorialRun(double dt, std::vector<std::string> rows = TutorialRows(), bool shipped = false)
    {
        h.SetFrameTime(dt);
        zib::HeadlessRun::Options o;
        o.stage = 0;
        o.tutorialDone = false;
        o.tuning = zib::HeadlessRun::ShippedTuningRow(0);
        if (!shipped)
            o.stageTable = StageOf(std::move(rows));
        // The result is stored instead of asserted, because a constructor cannot hold ASSERT.
        // Tests check started before they go on.
        started = h.Start(std::move(o));
        tutorial = h.runner()->GetComponent<TutorialController>();
    }
    RunHarness h;
    bool started = false;
    TutorialController* tutorial = nullptr;
};

TEST(TutorialSwipes, EachQuarterOfTheCircleMatchesItsSwipes)
{
    struct Case {
        float angle;
        S matches;
        S other;
    };
    // A quarter includes its lower limit: 89.9 still matches right while 90.0 already matches
    // down, and 270.0 is up where 269.0 is left. A climb matches in the quarter of its plain side
    // swipe.
    const Case cases[] = {
        {0.0f, S::RIGHT, S::UP},      {89.9f, S::RIGHT_CLIMB, S::DOWN}, {90.0f, S::DOWN, S::RIGHT},
        {180.0f, S::LEFT, S::DOWN},   {269.0f, S::LEFT_CLIMB, S::UP},   {270.0f, S::UP, S::LEFT},
        {359.9f, S::UP, S::RIGHT_CLIMB},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(TutorialController::CheckTouchCorrectly(c.angle, {zib::ZibInGameObjectType::FN, c.matches})) << c.angle;
        EXPECT_FALSE(TutorialController::CheckTouchCorrectly(c.angle, {zib::ZibInGameObjectType::FN, c.other})) << c.angle;
    }
}

class TutorialAtFrameStep : public ::testing::TestWithParam<double> {};

// Returns void so that ASSERT can be used. A failed ASSERT leaves only this function, so callers
// have it as their last statement.
void FiveFreezes(TutorialRun& r)
{
    ASSERT_TRUE(r.started);
    ASSERT_NE(r.tutorial, nullptr);
    EXPECT_EQ(r.h.state(), STATE::PLAYING_TUTORIAL);
    const S asked[] = {S::LEFT, S::RIGHT, S::UP, S::DOWN, S::RIGHT_CLIMB};
    // The lane aimed for after each step. The last value is not compared, since the fifth step
    // checks for a climb instead.
    const float lanes[] = {-1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t step = 0; step < 5; ++step) {
        ASSERT_TRUE(r.h.RunUntil([&] { return r.tutorial->isFrozen(); }, 30.0)) << "no freeze at step " << step;
        EXPECT_EQ(r.tutorial->currentdRunStepID, step);
        // Frozen: nothing moves, and a wrong swipe or a key for another move changes nothing.
        const float z = r.h.runner()->platformPos.z;
        Swipe(r.h, Wrong(asked[step]));
        // A condition that is never true simply lets the given time pass.
        r.h.RunUntil([] { return false; }, 0.5);
        EXPECT_TRUE(r.tutorial->isFrozen()) << step;
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_EQ(r.h.runner()->platformPos.z, z) << step;
        Swipe(r.h, asked[step]);
        EXPECT_FALSE(r.tutorial->isFrozen()) << "the asked swipe did not release step " << step;
        // After the fifth release there is no further step to compare with.
        if (step + 1 < 5) {
            EXPECT_EQ(r.tutorial->currentdRunStepID, step + 1);
        }
        bool climbed = false;
        // Collected over all frames, because the climb may be over before the 0.4 seconds are.
        r.h.RunUntil([&] { climbed |= r.h.runner()->isClimbing(); return false; }, 0.4);
        EXPECT_GT(r.h.runner()->platformPos.z, z);
        if (step == 2) {
            EXPECT_NE(r.h.runner()->m_jumpType, zib::ZibRunnerController::JUMPTYPE::NONE);
        }
        if (step == 3) {
            EXPECT_TRUE(r.h.runner()->rolling);
        }
        if (step == 4) {
            EXPECT_TRUE(climbed);
        } else {
            EXPECT_EQ(r.h.runner()->m_sideMoveData.GetTargetX(), lanes[step]) << step;
        }
        ASSERT_FALSE(r.h.runner()->isDead()) << "died after step " << step;
    }
    // The tutorial hands over to PLAYING (and the short stage may end right after).
    const auto& states = r.h.trace->states;
    // Looks through the recorded states, not the current one, which may already have moved past
    // PLAYING.
    ASSERT_TRUE(r.h.RunUntil([&] { return std::find(states.begin(), states.end(), STATE::PLAYING) != states.end(); }, 2.0));
    EXPECT_TRUE(zib::MyInfo::Instance().isFinishTutorial());
    // Gives the removal some frames to take effect: about 12 at the short step and 6 at the long
    // one.
    r.h.RunUntil([] { return false; }, 0.2);
    EXPECT_EQ(r.h.runner()->GetComponent<TutorialController>(), nullptr) << "the tutorial stays after its end";
}

TEST_P(TutorialAtFrameStep, FiveFreezesEachReleasedOnlyByTheAskedSwipe)
{
    TutorialRun r(GetParam());
    FiveFreezes(r);
}

TEST_P(TutorialAtFrameStep, TheShippedFirstStageTeachesAllFive)
{
    // The empty row list is not used, because the shipped flag leaves the stage table option
    // unset.
    TutorialRun r(GetParam(), {}, true);
    FiveFreezes(r);
}

TEST_P(TutorialAtFrameStep, WatchesOnlyWhileItsRunnerRunsAndForgetsWhatItSawBetweenAttempts)
{
    TutorialRun r(GetParam());
    ASSERT_TRUE(r.started);
    TutorialController* t = r.tutorial;
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(r.h.RunUntil([&] { return t->isFrozen(); }, 30.0));
    ASSERT_TRUE(t->frontObj);
    // A new attempt starts from the first step with nothing seen, and lets go of the freeze it held.
    t->OnStateChanged(STATE::LOBBY);
    EXPECT_FALSE(t->isFrozen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // A step other than 0 is set by hand, otherwise the reset to 0 could not be told from no
    // change.
    t->currentdRunStepID = 3;
    t->OnStateChanged(STATE::PLAYING_TUTORIAL);
    EXPECT_EQ(t->currentdRunStepID, 0u);
    EXPECT_FALSE(t->frontObj);
    EXPECT_FALSE(t->leftObj);
    EXPECT_FALSE(t->rightObj);
    // A runner that is not running (dead here) is not watched: the obstacle ahead freezes nothing.
    r.h.runner()->m_state = zib::ZibRunnerController::State::Death;
    r.h.RunUntil([] { return false; }, 0.3);
    EXPECT_FALSE(t->isFrozen());
    EXPECT_FALSE(t->frontObj);
    // Running again, it sees the same obstacle afresh.
    r.h.runner()->m_state = zib::ZibRunnerController::State::Running;
    EXPECT_TRUE(r.h.RunUntil([&] { return t->isFrozen(); }, 1.0));
}

TEST_P(TutorialAtFrameStep, ASwipeWhileNotFrozenDoesNothingInTheTutorial)
{
    TutorialRun r(GetParam());
    ASSERT_TRUE(r.started);
    // The swipe has to fall between the start of running and the first freeze, and the 24 blank
    // rows at the head of the course leave room for it.
    ASSERT_TRUE(r.h.RunUntil([&] { return r.h.runner()->running(); }, 5.0));
    Swipe(r.h, S::LEFT);
    r.h.RunUntil([] { return false; }, 0.5);
    EXPECT_EQ(r.h.runner()->m_sideMoveData.GetTargetX(), 0.0f);
    EXPECT_EQ(r.tutorial->currentdRunStepID, 0u);
}

// Each of the four parameterised tests runs at 60 and at 30 frames per second.
INSTANTIATE_TEST_SUITE_P(FrameSteps, TutorialAtFrameStep, ::testing::Values(1.0 / 60.0, 1.0 / 30.0));

} // namespace

namespace {

engine::Transform* ChildNamed(engine::Transform* root, std::string_view name)
{
    for (const auto& child : root->gameObject()->children())
        if (child->name() == name)
            return child->transform();
    return nullptr;
}

// The pointer was 20 to 40 pixels: the hidden state shrank the hand and no swipe state grew it back, so only the
// trail showed, and it sat in the scene where the cat could cover it. Now it is a screen overlay, the hand full
// size, with the arrow of the asked swipe, each freeze its own.
TEST(TutorialPointerOnScreen, ShowsTheAskedSwipeFullSizeOverTheScene)
{
    TutorialRun r(1.0 / 60.0);
    ASSERT_TRUE(r.started);
    engine::GameObject* canvas = r.tutorial->i_pointerObject.get();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->transform()->parent(), nullptr) << "not in the scene beside the runner";
    auto* pointer = canvas->GetComponent<zib::TutorialPointer>();
    ASSERT_NE(pointer, nullptr);
    engine::Transform* model = pointer->i_model.get();
    ASSERT_NE(model, nullptr);
    engine::Transform* hand = ChildNamed(model, "Hand");
    ASSERT_NE(hand, nullptr);
    const S asked[5] = {S::LEFT, S::RIGHT, S::UP, S::DOWN, S::RIGHT_CLIMB};
    const size_t arrowOf[5] = {2, 0, 1, 3, 0}; // right, up, left, down
    for (size_t step = 0; step < 5; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(r.h.RunUntil([&] { return r.tutorial->isFrozen(); }, 30.0));
        r.h.RunUntil([] { return false; }, 0.3); // frozen game, the pointer's clip runs on real time
        EXPECT_NEAR(hand->localScale().x, 1.0f, 1e-4f) << "the hand is shown at its size";
        EXPECT_NEAR(model->localScale().x, zib::TutorialPointer::kUnit, 1e-3f);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(pointer->i_arrows[i]->activeSelf(), i == arrowOf[step]) << "arrow " << i;
        Swipe(r.h, asked[step]);
        if (step + 1 < 5) {
            r.h.Frame();
            EXPECT_LT(hand->localScale().x, 0.01f) << "hidden between steps";
            for (size_t i = 0; i < 4; ++i)
                EXPECT_FALSE(pointer->i_arrows[i]->activeSelf());
        }
    }
}

} // namespace
