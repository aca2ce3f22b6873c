#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/item/Inventory.hpp"
#include "data/run/GameDataManager.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/desktop/DesktopTestSupport.hpp"
#include "run/RunModule.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/resources/ResourceManager.hpp"
#include "run/scene/HeadlessRun.hpp"
#include "run/scene/MainScene.hpp"
#include "run/scene/StandInRunHub.hpp"
#include "run/tutorial/TutorialController.hpp"
#include "run/tutorial/TutorialPointer.hpp"

// Mesa's software GL driver and D-Bus (which SDL opens) keep a few bytes each until the process ends; the leak
// check leaves them out (the driver is kept loaded so its allocations carry its name).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:swrast_dri.so\nleak:libdbus-1.so\n";
}

using namespace desktoptest;

namespace {

// The game as zibrun plays it in its window, drawn offscreen at the phone's 540 x 960 with fixed 1/60 s frames:
// the shipped tables, the "Main" scene with the stand-in hub that starts the first stage at once.
class RunLook : public ::testing::Test {
protected:
    void Start(bool tutorialDone)
    {
        engine::KeyValueStore::ResetMainToMemory();
        zib::PlayerPrefsManager::DestroyInstance();
        zib::MyInfo::DestroyInstance();
        zib::Inventory::DestroyInstance();
        zib::GameDataManager::DataClear();
        zib::ResourceManager::DataClear();
        engine::Random::SetSeed(20270104);
        auto backend = OffscreenBackend(540, 960, 1.0 / 60.0);
        ASSERT_TRUE(backend);
        window = backend.get();
        app = std::make_unique<engine::Application>(engine::AppOptions{}, std::move(backend));
        zib::InstallRunHooks();
        zib::RegisterRunLoaders();
        std::string error;
        ASSERT_TRUE(zib::HeadlessRun::LoadShippedTables(&error)) << error;
        if (tutorialDone)
            zib::MyInfo::Instance().FinishTutorial();
        zib::RegisterMainScene();
        engine::SceneManager::LoadScene(zib::kMainSceneName);
        app->Step(); // the scene is built at the end of this frame
        app->Step(); // and starts the run in this one: the run's first frame on screen
    }
    void TearDown() override
    {
        app.reset();
        zib::GameUIEvents::ClearAll();
        zib::GameDataManager::DataClear();
        zib::Inventory::DestroyInstance();
        zib::MyInfo::DestroyInstance();
        zib::PlayerPrefsManager::DestroyInstance();
    }
    const engine::ImageRGBA8& Frame() const { return window->lastFrame(); }
    void Seconds(double s)
    {
        for (int i = 0; i < static_cast<int>(std::lround(s * 60.0)); ++i)
            app->Step();
    }
    zib::StandInRunHub* Hub() const
    {
        engine::GameObject* go = engine::GameObject::Find("RunHub");
        return go ? go->GetComponent<zib::StandInRunHub>() : nullptr;
    }

    engine::DesktopBackend* window = nullptr;
    std::unique_ptr<engine::Application> app;
};

// The town was a dark slate sky, the hills faded in over 6 s, the fog never came on (things popped in at the far
// clip) and the bottom of the screen stayed empty until the runner had run a few metres: now a bright day with
// road under the camera from the first frame, after 10 s, and after the run starts again.
TEST_F(RunLook, ABrightTownFromTheFirstFrameOnAndAfterARestart)
{
    Start(true);
    engine::GameObject* cameraObject = engine::GameObject::Find("MainCamera");
    engine::Camera* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->fogEnabled());
    EXPECT_EQ(camera->fogColor().r, camera->clearColor().r);
    EXPECT_TRUE(MatchesGolden(Frame(), "run_first_frame"));
    // Nobody steers: kept alive past the first obstacles for the picture at 10 s, the runner then meets the
    // next one, and the stand-in hub starts the stage again.
    auto* runner = engine::GameObject::Find("Runner")->GetComponent<zib::ZibRunnerController>();
    ASSERT_NE(runner, nullptr);
    runner->SetInvicible(10.5f, false, false);
    zib::StandInRunHub* hub = Hub();
    ASSERT_NE(hub, nullptr);
    Seconds(10.0);
    ASSERT_EQ(hub->runsStarted, 1);
    EXPECT_TRUE(MatchesGolden(Frame(), "run_ten_seconds"));
    for (int i = 0; i < 60 * 60 && hub->runsStarted < 2; ++i)
        app->Step();
    ASSERT_EQ(hub->runsStarted, 2);
    Seconds(0.5);
    EXPECT_LT(runner->platformPos.z, 10.0f) << "the new run starts at the gate";
    EXPECT_TRUE(MatchesGolden(Frame(), "run_after_restart"));
}

// The tutorial froze the game with a pointer of 20 to 40 pixels (the hand stayed shrunk by the hidden state), in
// the scene where the cat could stand in front of it, and its roll step stopped under a sign with a right arrow.
// Each step now shows a big hand sliding along a gold arrow of the asked direction, over the scene below the cat.
TEST_F(RunLook, EachTutorialStepShowsItsSwipeClearly)
{
    Start(false);
    auto* tutorial = engine::GameObject::Find("Runner")->GetComponent<zib::TutorialController>();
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
        for (int i = 0; i < 60 * 60 && !tutorial->isFrozen(); ++i)
            app->Step();
        ASSERT_TRUE(tutorial->isFrozen());
        ASSERT_EQ(tutorial->currentdRunStepID, step);
        // Halfway through the hand's slide (its clip runs on unscaled time while the game stands still).
        Seconds(0.3);
        EXPECT_TRUE(MatchesGolden(Frame(), "tutorial_step_" + std::to_string(step + 1)));
        tutorial->SwipeGesture(angleOf(tutorial->runSteps[step].swipeType));
        ASSERT_FALSE(tutorial->isFrozen());
    }
}

} // namespace
