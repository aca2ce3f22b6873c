#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Input.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "run/camera/FarAwayObject.hpp"
#include "run/camera/ZibInGameCamera.hpp"
#include "run/character/ZibFriendController.hpp"
#include "run/e2e/RunHarness.hpp"
#include "run/track/DynamicPlatform.hpp"

namespace {

using runtest::RunHarness;
using zib::ZibInGameCamera;
using zib::ZibRunnerController;
using J = ZibRunnerController::JUMPTYPE;
using MT = ZibRunnerController::MOVING_TYPE;

TEST(CameraHeight, TargetAndRateFollowHowTheRunnerMoves)
{
    struct Case {
        const char* what;
        float y;
        float vs;
        J jump;
        bool jetpack;
        float cameraY;
        float target;
        float rate;
    };
    // While falling, the target is the lower of the runner's height and the camera's: 1.0 against
    // a camera at 2.0 gives 1.0, against 0.5 it stays 0.5. While rising it trails the runner by
    // 0.6, so 1.0 gives 0.4 and 3.0 gives 2.4. The special jump is the exception and keeps the
    // camera's own height.
    const Case cases[] = {
        {"falling, camera above", 1.0f, -3.0f, J::NORMAL, false, 2.0f, 1.0f, 100.0f},
        {"falling, camera below", 1.0f, -3.0f, J::NORMAL, false, 0.5f, 0.5f, 5.0f},
        {"on the ground", 0.0f, 0.0f, J::NONE, false, 1.0f, 0.0f, 10.0f},
        {"rising", 1.0f, 4.0f, J::NORMAL, false, 0.0f, 0.4f, 100.0f},
        {"rising on a pogo", 3.0f, 4.0f, J::POGO, false, 0.0f, 2.4f, 100.0f},
        {"rising in the jetpack", 3.0f, 4.0f, J::NONE, true, 0.0f, 2.4f, 100.0f},
        {"rising on shoes", 3.0f, 4.0f, J::SHOES, false, 0.0f, 2.4f, 5.0f},
        {"rising in a special jump: stays", 3.0f, 4.0f, J::SPECIAL, false, 0.7f, 0.7f, 5.0f},
    };
    for (const Case& c : cases) {
        // A new runner per case, so the jetpack flag or jump type of one row cannot carry over
        // into the next.
        ZibRunnerController r;
        r.platformPos.y = c.y;
        r.m_verticalSpeed = c.vs;
        r.m_jumpType = c.jump;
        r.m_movingTypeOn[static_cast<size_t>(MT::JETPACK)] = c.jetpack;
        const ZibInGameCamera::HeightGoal g = ZibInGameCamera::HeightTarget(r, c.cameraY);
        EXPECT_FLOAT_EQ(g.target, c.target) << c.what;
        EXPECT_FLOAT_EQ(g.rate, c.rate) << c.what;
    }
}

TEST(FarScenery, SwingsOnceAMinuteAndWrapsBack)
{
    zib::FarAwayObject far;
    far.startTime = 10.0f;
    EXPECT_FLOAT_EQ(far.CycleAt(10.0f), 0.0f);
    EXPECT_FLOAT_EQ(far.CycleAt(40.0f), 0.5f);
    EXPECT_NEAR(far.CycleAt(85.0f), 0.25f, 1e-5f);
    EXPECT_NEAR(far.CycleAt(5.0f), 1.0f - 5.0f / 60.0f, 1e-5f); // a clock before the start still lands in 0..1
    // Seen from the run's first frame (it used to fade in over the first 6 s), and gone when the swing jumps back.
    const engine::AnimationCurve alpha = zib::FarAwayObject::DefaultAlphaCurve();
    EXPECT_FLOAT_EQ(alpha.Evaluate(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(alpha.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(alpha.Evaluate(0.99f), 0.0f);
}

class CameraAtFrameStep : public ::testing::TestWithParam<double> {};

TEST_P(CameraAtFrameStep, TheRigFollowsTheLaneAtEightyPercentAndLooksDownTheTrack)
{
    RunHarness h;
    h.SetFrameTime(GetParam());
    zib::HeadlessRun::Options o;
    o.stageTable = runtest::PatternTable({{"stage_000", runtest::Repeat(",,Coin", 90)}});
    ASSERT_TRUE(h.Start(std::move(o)));
    ZibInGameCamera* camera = ZibInGameCamera::Instance();
    ASSERT_NE(camera, nullptr);
    engine::Transform* rig = camera->m_cameraBase.get();
    ASSERT_NE(rig, nullptr);
    ZibRunnerController* runner = h.runner();
    ASSERT_TRUE(h.RunUntil([&] { return runner->running(); }, 5.0));
    // Keeps a hit from ending the run while the camera is being measured.
    runner->SetInvicible(1e9f, false, false);
    runner->Right();
    // The condition is never true, so this simply runs one second, long enough for the side step
    // and the camera to settle.
    h.RunUntil([] { return false; }, 1.0);
    // Compared exactly, because the offset below is only meaningful once the runner stands
    // squarely in lane 1.
    ASSERT_EQ(runner->platformPos.x, 1.0f);
    const engine::Vector3 centre = camera->GetInGameCenter();
    const engine::Vector3 offset = rig->position() - centre;
    // Projecting onto the runner's right vector leaves only the sideways part of the offset,
    // wherever on the track the runner is. One lane over, the rig has moved 0.8 of a lane width.
    EXPECT_NEAR(engine::Vector3::Dot(offset, runner->transform()->right()), 0.8f * zib::DynamicPlatform::letralLineWidth, 1e-3f);
    EXPECT_NEAR(camera->cameraY, 0.0f, 1e-3f);
    // The dot product of two unit vectors is the cosine of the angle between them, so 0.01 allows
    // about 8 degrees.
    EXPECT_NEAR(engine::Vector3::Dot(rig->forward(), runner->transform()->forward()), 1.0f, 0.01f);
    // The centre is the track under the player, lane 0.
    EXPECT_NEAR(engine::Vector3::Distance(centre + runner->transform()->right() * 3.3f, runner->transform()->position()), 0.0f, 0.05f);

    // The companion runs its frame too: the camera step twice a frame.
    ASSERT_TRUE(h.RunUntil([&] { return h.run->nodes().companion->isRunning; }, 5.0));
    // Both counters are read before the single frame below, so the differences show one update by
    // each controller.
    const uint64_t player0 = runner->cameraBaseUpdates, friend0 = h.run->nodes().companion->cameraBaseUpdates;
    h.Frame();
    EXPECT_EQ(runner->cameraBaseUpdates - player0, 1u);
    EXPECT_EQ(h.run->nodes().companion->cameraBaseUpdates - friend0, 1u);

    // Outside Running the rig stays where it is.
    runner->m_state = ZibRunnerController::State::Death;
    // Taken after the state change with no frame in between, so any later movement of the rig
    // would show as a difference.
    const engine::Vector3 held = rig->position();
    h.RunUntil([] { return false; }, 0.3);
    EXPECT_EQ(rig->position(), held);
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, CameraAtFrameStep, ::testing::Values(1.0 / 60.0, 1.0 / 30.0));

// In the portrait window the horizontal view was 36 degrees: at the runner's depth the side lanes were half off
// the screen. Now the three lanes fit at the runner's depth, and from a side lane the far lane is in view where
// its obstacles come up; a wide window keeps the scene's own view.
TEST(CameraView, AllThreeLanesAreInViewInAPortraitWindow)
{
    struct Window {
        int width, height;
    };
    for (const Window w : {Window{540, 960}, Window{720, 1280}, Window{1080, 2400}, Window{960, 540}}) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        engine::Screen::Set(w.width, w.height, 160.0f);
        RunHarness h;
        zib::HeadlessRun::Options o;
        o.stageTable = runtest::PatternTable({{"stage_000", runtest::Repeat(",,", 90)}});
        ASSERT_TRUE(h.Start(std::move(o)));
        ZibRunnerController* runner = h.runner();
        ASSERT_TRUE(h.RunUntil([&] { return runner->running(); }, 5.0));
        h.RunUntil([] { return false; }, 0.5);
        const engine::Camera* camera = h.run->nodes().camera;
        ASSERT_NE(camera, nullptr);
        const ZibInGameCamera* rig = ZibInGameCamera::Instance();
        const float lane = zib::DynamicPlatform::letralLineWidth;
        // A point beside the runner: `x` across the track from its centre, `ahead` along it, on the road.
        auto viewport = [&](float x, float ahead) {
            const engine::Vector3 at = rig->GetInGameCenter() + runner->transform()->right() * x +
                                       runner->transform()->forward() * ahead;
            return camera->WorldToViewportPoint(at);
        };
        // The outer edges of the two side lanes at the runner's feet.
        for (float edge : {-1.5f * lane, 1.5f * lane}) {
            const engine::Vector3 v = viewport(edge, 0.0f);
            EXPECT_GT(v.x, 0.0f) << "edge " << edge;
            EXPECT_LT(v.x, 1.0f) << "edge " << edge;
            EXPECT_GT(v.z, 0.0f);
        }
        if (w.width > w.height) {
            EXPECT_FLOAT_EQ(camera->effectiveFieldOfView(), camera->fieldOfView()) << "a wide window keeps its view";
            continue;
        }
        // From the right lane, the left lane's middle is in view 10 units ahead, where a player reads what comes.
        runner->SetInvicible(1e9f, false, false);
        runner->Right();
        h.RunUntil([] { return false; }, 1.0);
        ASSERT_EQ(runner->platformPos.x, 1.0f);
        const engine::Vector3 far = viewport(-lane, 10.0f);
        EXPECT_GT(far.x, 0.05f);
        EXPECT_LT(far.x, 0.95f);
    }
    engine::Screen::Set(720, 1280, 320.0f); // the headless screen every other test sees
}

} // namespace
