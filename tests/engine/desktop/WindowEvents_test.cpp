// SDL's events, pushed into its queue, as the desktop backend turns them into
// Input and application events (touch here; the mouse and keyboard through a
// real X server are in tests/engine/window).
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Settings.hpp"
#include "engine/desktop/DesktopTestSupport.hpp"
#include "support/TempDir.hpp"

using namespace engine;
using namespace desktoptest;

namespace {

// Notes what a component in the scene gets to see of the window's events, so the tests can look at
// it after several frames.
class Recorder : public Component {
public:
    std::vector<Touch> touches;
    std::vector<bool> pauses;
    bool back = false;
    int quits = 0;
    void Update() override
    {
        // The touches are copied on every frame, so one finger leaves several entries, one for
        // each frame in which it is reported.
        for (const Touch& t : Input::touches())
            touches.push_back(t);
        // A key press counts as down for one frame only, so it is latched for checks made after
        // further steps.
        back = back || Input::GetKeyDown(KeyCode::Escape);
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }
};

// Coordinates are fractions of the window from 0 to 1, with y growing downwards as SDL has it. The
// event only waits in the queue until a step handles it.
void PushFinger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

void PushWindow(Uint8 event)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

// Opens the offscreen window and puts a Recorder in its scene. If no window could be made, the
// assertion in SetUp keeps the test body from running, so the tests use these pointers unchecked.
class WindowEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(offscreen.window);
        window = offscreen.window;
        app = offscreen.app.get();
        BuildScope scope;
        rec = GameObject::Create("Recorder")->AddComponent<Recorder>();
    }

    OffscreenApp offscreen;
    DesktopBackend* window = nullptr;
    Application* app = nullptr;
    Recorder* rec = nullptr;
};

} // namespace

TEST_F(WindowEvents, TouchesBecomePointersNumberedFromTheFirstFinger)
{
    // A frame without events comes first, so the touches arrive in a scene that is already
    // running.
    app->Step();
    const float w = static_cast<float>(window->drawableWidth());
    const float h = static_cast<float>(window->drawableHeight());
    PushFinger(SDL_FINGERDOWN, 77, 0.25f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 78, 0.75f, 0.5f);
    app->Step();
    PushFinger(SDL_FINGERMOTION, 77, 0.25f, 0.25f);
    PushFinger(SDL_FINGERUP, 78, 0.75f, 0.5f);
    app->Step(3);
    PushFinger(SDL_FINGERUP, 77, 0.25f, 0.25f);
    app->Step(3);

    // Gives the first recorded match. The pointer leads into rec->touches, so it is good only
    // until that list grows or is cleared; no step runs while the results are in use.
    auto find = [&](int finger, TouchPhase phase) -> const Touch* {
        for (const Touch& t : rec->touches)
            if (t.fingerId == finger && t.phase == phase)
                return &t;
        return nullptr;
    };
    const Touch* down0 = find(0, TouchPhase::Began);
    const Touch* down1 = find(1, TouchPhase::Began);
    const Touch* moved0 = find(0, TouchPhase::Moved);
    ASSERT_TRUE(down0 && down1 && moved0);
    EXPECT_NEAR(down0->position.x, 0.25f * w, 1.0f);
    EXPECT_NEAR(down0->position.y, 0.5f * h, 1.0f);
    EXPECT_NEAR(down1->position.x, 0.75f * w, 1.0f);
    // Up the screen is up in Input.
    EXPECT_NEAR(moved0->position.y, 0.75f * h, 1.0f);
    EXPECT_TRUE(find(1, TouchPhase::Ended));
    EXPECT_TRUE(find(0, TouchPhase::Ended));

    // A finger put down after both lifted is the first finger again.
    rec->touches.clear();
    // A new SDL id, 90, is expected as finger 0: the numbers are given out anew and do not follow
    // the ids.
    PushFinger(SDL_FINGERDOWN, 90, 0.5f, 0.5f);
    app->Step();
    EXPECT_TRUE(find(0, TouchPhase::Began));
}

TEST_F(WindowEvents, FocusPausesTheBackKeyIsEscapeAndQuitRunsTheHooks)
{
    app->Step();
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    app->Step();
    EXPECT_TRUE(app->IsPaused());
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    app->Step();
    EXPECT_FALSE(app->IsPaused());
    // Each change of focus must call the hook exactly once, in this order.
    EXPECT_EQ(rec->pauses, (std::vector<bool>{true, false}));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_AC_BACK;
    // SDL copies the event into its queue, so the same variable can be changed and pushed again as
    // the release.
    SDL_PushEvent(&key);
    key.type = SDL_KEYUP;
    SDL_PushEvent(&key);
    app->Step(2);
    EXPECT_TRUE(rec->back);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The quit event is already waiting, so Run ends by itself and returns 0 instead of going on
    // drawing.
    EXPECT_EQ(app->Run(), 0);
    EXPECT_EQ(rec->quits, 1);
}

TEST(DesktopOptions, WindowSettingsWithinLimitsOthersKeepTheDefaults)
{
    struct Case {
        const char* width;
        const char* height;
        int expectWidth;
        int expectHeight;
    };
    const Case cases[] = {
        {"720", "1280", 720, 1280},
        {"63", "8193", 540, 960},
        {"wide", "-5", 540, 960},
    };
    for (const Case& c : cases) {
        // The settings hold for one turn of the loop and must be in place before FromSettings
        // reads them.
        ScopedSetting w("window.width", c.width);
        ScopedSetting h("window.height", c.height);
        ScopedSetting v("window.vsync", "on");
        const DesktopOptions o = DesktopOptions::FromSettings();
        EXPECT_EQ(o.width, c.expectWidth) << c.width;
        EXPECT_EQ(o.height, c.expectHeight) << c.height;
        // A size that is turned down must not affect the other settings.
        EXPECT_TRUE(o.vsync);
    }
}

TEST_F(WindowEvents, ScreenshotsNeedAFrameAndAWritableFile)
{
    std::string error;
    // SetUp runs no step, so there is no picture yet to save.
    EXPECT_FALSE(window->SaveLastFrame("never.png", error));
    EXPECT_NE(error.find("no frame"), std::string::npos) << error;
    app->Step();
    EXPECT_FALSE(window->SaveLastFrame("/no/such/folder/shot.png", error));
    // The message has to name the path, so a user can see which file failed.
    EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos) << error;
    testsupport::TempDir dir("shot");
    const auto file = (dir.path / "shot.png").string();
    ASSERT_TRUE(window->SaveLastFrame(file, error)) << error;
    // Reading the file back shows that it is a complete picture in the window's drawable size,
    // which more than a successful return is needed to prove.
    auto image = ReadPng(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, window->drawableWidth());
    EXPECT_EQ(image->height, window->drawableHeight());
}
