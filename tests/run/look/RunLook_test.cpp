#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/DesktopBackend.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/desktop/DesktopTestSupport.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "run/tutorial/TutorialController.hpp"
#include "support/MainSceneHarness.hpp"

// Mesa's software GL driver and D-Bus (which SDL opens) keep a few bytes each until the process ends; the leak
// check leaves them out (the driver is kept loaded so its allocations carry its name).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:swrast_dri.so\nleak:libdbus-1.so\n";
}

using namespace desktoptest;
using testsupport::MainSceneHarness;
using STATE = zib::IRunState::STATE;

namespace {

// The game as zibrun plays it in its window: the real "Main" with every screen, drawn offscreen at the phone's
// 540 x 960 with fixed 1/60 s frames, the run started from the lobby's start button.
MainSceneHarness::Options InWindow(bool tutorialDone)
{
    MainSceneHarness::Options o;
    o.screenWidth = 540;
    o.screenHeight = 960;
    o.tutorialDone = tutorialDone;
    o.backend = [] { return std::unique_ptr<engine::Backend>(OffscreenBackend(540, 960, 1.0 / 60.0)); };
    return o;
}

const engine::ImageRGBA8& Frame(const MainSceneHarness& h)
{
    return static_cast<engine::DesktopBackend&>(h.app.backend()).lastFrame();
}

bool Playing(const MainSceneHarness& h)
{
    const STATE s = h.runManager()->GetState();
    return s == STATE::PLAYING || s == STATE::PLAYING_TUTORIAL;
}

// The town was a dark slate sky, the hills faded in over 6 s, the fog never came on (things popped in at the far
// clip) and the bottom of the screen stayed empty until the runner had run a few metres: now a bright day with
// road under the camera from the first frame of a run, after 10 s, and when the run starts again.
TEST(RunLook, ABrightTownFromTheFirstFrameOnAndAfterARestart)
{
    MainSceneHarness h(InWindow(true));
    engine::GameObject* cameraObject = engine::GameObject::Find("MainCamera");
    engine::Camera* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->fogEnabled());
    EXPECT_EQ(camera->fogColor().r, camera->clearColor().r);
    auto start = h.ui.Click("LobbyUI/Lobby/Main/Start");
    ASSERT_TRUE(start) << start;
    h.Frames(1);
    EXPECT_TRUE(MatchesGolden(Frame(h), "run_first_frame"));
    // Nobody steers: kept alive past the first obstacles for the picture at 10 s, the runner then meets the next
    // one; the continue offer runs out, and the result's play button starts the stage again.
    ASSERT_TRUE(h.RunUntil([&] { return Playing(h); }, 5.0));
    zib::ZibRunnerController* runner = h.runner();
    runner->SetInvicible(10.5f, false, false);
    h.Advance(10.0);
    ASSERT_FALSE(runner->isDead());
    EXPECT_TRUE(MatchesGolden(Frame(h), "run_ten_seconds"));
    ASSERT_TRUE(h.RunUntil([&] { return h.Shown("GameUI/Result/Buttons/Play/Button"); }, 60.0));
    h.Advance(1.0); // the result's figures count up and its buttons come in
    auto again = h.ui.Click("GameUI/Result/Buttons/Play/Button");
    ASSERT_TRUE(again) << again;
    ASSERT_TRUE(h.RunUntil([&] { return Playing(h) && !runner->isDead(); }, 5.0));
    h.Advance(0.5);
    EXPECT_LT(runner->platformPos.z, 10.0f) << "the new run starts at the gate";
    EXPECT_TRUE(MatchesGolden(Frame(h), "run_after_restart"));
}

// The tutorial froze the game with a pointer of 20 to 40 pixels (the hand stayed shrunk by the hidden state), in
// the scene where the cat could stand in front of it, and its roll step stopped under a sign with a right arrow.
// Each step now shows a big hand sliding along a gold arrow of the asked direction, over the scene below the cat.
TEST(RunLook, EachTutorialStepShowsItsSwipeClearly)
{
    MainSceneHarness h(InWindow(false));
    auto start = h.ui.Click("LobbyUI/Lobby/Main/Start");
    ASSERT_TRUE(start) << start;
    auto* tutorial = h.runner()->GetComponent<zib::TutorialController>();
    ASSERT_NE(tutorial, nullptr);
    using S = zib::TutorialController::SWIPE_TYPE;
    // The swipe angles the tutorial reads (0 toward the upper right, clockwise).
    auto angleOf = [](S s) {
        switch (s) {
        case S::RIGHT:
        case S::RIGHT_CLIMB: return 45.0f;
        case S::DOWN: return 135.0f;
        case S::LEFT:
        case S::LEFT_CLIMB: return 225.0f;
        case S::UP: return 315.0f;
        }
        return 0.0f;
    };
    for (size_t step = 0; step < zib::TutorialController::kStepCount; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(h.RunUntil([&] { return tutorial->isFrozen(); }, 60.0));
        ASSERT_EQ(tutorial->currentdRunStepID, step);
        // Halfway through the hand's slide (its clip runs on unscaled time while the game stands still).
        h.Advance(0.3);
        EXPECT_TRUE(MatchesGolden(Frame(h), "tutorial_step_" + std::to_string(step + 1)));
        tutorial->SwipeGesture(angleOf(tutorial->runSteps[step].swipeType));
        ASSERT_FALSE(tutorial->isFrozen());
    }
}

} // namespace
