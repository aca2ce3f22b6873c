/*
 * Plays short stages in the full headless scene and checks the runner's answer to swipes. Start
 * builds a stage from pattern rows and launches the harness; after that the tests alternate queued
 * swipes with stretches of frames and read the controller's state. Swipes are sent only once the
 * runner reports running, after the start sequence.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.hpp"
#include "run/character/ZibInGameInputManager.hpp"
#include "run/e2e/RunHarness.hpp"

// The runner in the Main scene with the real track window and frame loop: what the input queue asks of it.
namespace {

using runtest::PatternTable;
using runtest::Repeat;
using runtest::RunHarness;

class RunnerInScene : public ::testing::TestWithParam<int> {
protected:
    bool Start(const std::vector<std::string>& rows)
    {
        h.SetFrameTime(1.0 / GetParam());
        engine::Screen::Set(1080, 1920, 160.0f);
        zib::HeadlessRun::Options o;
        o.stageTable = PatternTable({{"stage_000", rows}});
        o.challengeTable = PatternTable({});
        if (!h.Start(o))
            return false;
        // Swipes reach the runner through this component, so one is added when the scene has not
        // supplied it.
        if (!h.runner()->GetComponent<zib::ZibInGameInputManager>())
            h.runner()->gameObject()->AddComponent<zib::ZibInGameInputManager>();
        return true;
    }
    // Press, move and release each get a frame of their own, so a swipe uses up three frames: 0.05
    // s at 60 fps and 0.1 s at 30.
    void Swipe(float dx, float dy)
    {
        const engine::Vector2 start(540.0f, 960.0f);
        engine::Input::QueuePointerDown(0, start);
        h.Frame();
        engine::Input::QueuePointerMove(0, start + engine::Vector2(dx, dy));
        h.Frame();
        engine::Input::QueuePointerUp(0, start + engine::Vector2(dx, dy));
        h.Frame();
    }
    // The condition is never met, so the time limit alone ends the run.
    void Seconds(double s) { h.RunUntil([] { return false; }, s); }

    RunHarness h;
};

INSTANTIATE_TEST_SUITE_P(FrameRates, RunnerInScene, ::testing::Values(60, 30),
                         [](const auto& info) { return "at" + std::to_string(info.param) + "fps"; });

TEST_P(RunnerInScene, OnAClearTrackTheRunnerChangesLanesJumpsAndRollsWithoutHarm)
{
    ASSERT_TRUE(Start(Repeat(",,", 120)));
    zib::ZibRunnerController* r = h.runner();
    // The start sequence hands over to running.
    ASSERT_TRUE(h.RunUntil([&] { return r->running(); }, 5.0));
    Seconds(0.5);
    Swipe(-60.0f, 0.0f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(r->platformPos.x, -1.0f);
    Swipe(60.0f, 0.0f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(r->platformPos.x, 0.0f);
    Swipe(0.0f, 60.0f);
    float apex = 0.0f;
    // One second of frames covers the whole jump: the peak is caught on the way, and the runner
    // must be down again at the end.
    for (int i = 0; i < GetParam(); ++i) {
        h.Frame();
        apex = std::max(apex, r->platformPos.y);
    }
    EXPECT_GT(apex, 1.5f);
    EXPECT_NEAR(r->platformPos.y, 0.0f, 1e-3f);
    Swipe(0.0f, -60.0f);
    EXPECT_TRUE(r->rolling);
    // Across the piece seams the whole way to the stage end.
    h.RunUntil([&] { return h.state() == zib::IRunState::STATE::GAME_END || r->isDead(); }, 60.0);
    EXPECT_FALSE(r->isDead()) << "died at z " << r->platformPos.z;
    EXPECT_EQ(h.hub->Count("OnZibDead"), 0);
}

TEST_P(RunnerInScene, ABumpOffAStandingBusSendsTheRunnerBackWithoutAStepBackwards)
{
    // The third cell is the right lane, so the bus stands beside the runner, which starts in the
    // middle.
    ASSERT_TRUE(Start(runtest::Join({Repeat(",,", 30), {",,BS"}, Repeat(",,", 30)})));
    zib::ZibRunnerController* r = h.runner();
    ASSERT_TRUE(h.RunUntil([&] { return r->running(); }, 5.0));
    // Stays negative when no bus is among the live objects, which the assertion below catches.
    float busZ = -1.0f;
    for (zib::ZibInGameObject* o : h.LiveObjects())
        if (o->m_type == zib::ZibInGameObjectType::BusStatic)
            busZ = o->platformPos.z;
    ASSERT_GT(busZ, 0.0f);
    // Alongside the car, step into it.
    ASSERT_TRUE(h.RunUntil([&] { return r->platformPos.z > busZ - 3.0f; }, 20.0));
    float lastZ = r->transform()->position().z;
    bool stepBack = false;
    h.onFrame = [&] {
        const float z = r->transform()->position().z;
        stepBack = stepBack || z < lastZ - 1e-3f;
        lastZ = z;
    };
    Swipe(60.0f, 0.0f);
    Seconds(1.0);
    // The callback refers to locals of this test, while the harness is a fixture member that
    // outlives them.
    h.onFrame = nullptr;
    EXPECT_FALSE(r->isDead());
    EXPECT_EQ(r->m_sideMoveData.GetTargetX(), 0.0f) << "bumped back to its lane";
    EXPECT_FALSE(stepBack) << "the world position never goes back along the track";
}

} // namespace
