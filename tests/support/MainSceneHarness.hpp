#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/audio/RecordingAudioDevice.hpp"
#include "engine/net/FakeReachability.hpp"
#include "engine/platform/FakeAdService.hpp"
#include "engine/platform/FakeQuit.hpp"
#include "engine/platform/FakeUrlOpener.hpp"
#include "engine/platform/MemoryAnalytics.hpp"
#include "engine/platform/Services.hpp"
#include "engine/ui/UiDriver.hpp"
#include "ui/MainScreens.hpp"

namespace engine {
class DesktopBackend;
}

namespace zib {
class BackButtonHandler;
class GameUIManager;
class PlatformBuilder;
class UIManager;
class ZibInGameManager;
class ZibRunnerController;
}

namespace testsupport {

// The real "Main" scene headless, as the game builds it: the shipped tables and phrases in a fresh in-memory
// store, the run's world and every screen, the platform's services replaced by fakes the test can steer
// (ads, reachability, the browser, analytics, quitting), and a UI driver that plays the screens through the
// real hit test. Time is simulated at a fixed frame step (1/60 s unless told otherwise).
//
//   MainSceneHarness h;                        // the lobby is up after the first frame
//   ASSERT_TRUE(h.ui.Click("LobbyUI/Lobby/Main/Start")) << ...;
//   h.Advance(2.0);                            // two seconds of frames
//   EXPECT_EQ(h.BackStack(), (std::vector<std::string>{"Running"}));
class MainSceneHarness {
public:
    struct Options {
        double frameSeconds = 1.0 / 60.0;
        // The screen in pixels (portrait) and its density.
        int screenWidth = 720;
        int screenHeight = 1280;
        float dpi = 320.0f;
        std::string language = "English";
        bool tutorialDone = true;
        bool online = true;
        // Build the scene and step the first frame (the lobby opens).
        bool start = true;
        // Where frames come from: headless when none (a window drawn offscreen for image tests).
        std::function<std::unique_ptr<engine::Backend>()> backend;
        // Runs on the fresh, empty store before anything is read from it (a process coming back to the
        // stored values of an earlier one writes them here).
        std::function<void()> afterReset;

        // The default 540x960 window drawn offscreen at the frame step, in a language: what the golden images
        // are made in.
        static Options GoldenWindow(std::string language);
    };

    MainSceneHarness();
    explicit MainSceneHarness(Options options);
    ~MainSceneHarness();
    MainSceneHarness(const MainSceneHarness&) = delete;
    MainSceneHarness& operator=(const MainSceneHarness&) = delete;

    // Builds "Main" and steps its first frame (done by the constructor unless options.start is false).
    void Start();

    // Frames at the current step.
    void Frames(int count);
    // Frames until `seconds` of simulated time have passed (whole frames, at least one).
    void Advance(double seconds);
    // Frames until `done` holds; false when `seconds` passed first.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    void SetFrameSeconds(double seconds);
    double frameSeconds() const { return m_options.frameSeconds; }

    // The application going to the background (true) and back.
    void SetAppPaused(bool paused);
    void SetOnline(bool online) { reachability->SetReachable(online); }

    // The back-key stack's receivers by object name, bottom first.
    std::vector<std::string> BackStack() const;
    // Times the effect (or music) source of that name started playing, since the scene was built.
    int SoundsPlayed(std::string_view source) const;
    bool Shown(const std::string& path) const;

    zib::UIManager* uiManager() const;
    zib::GameUIManager* hub() const;
    zib::BackButtonHandler* backButton() const;
    zib::ZibInGameManager* runManager() const { return nodes.world.manager; }
    zib::ZibRunnerController* runner() const { return nodes.world.runner; }
    zib::PlatformBuilder* builder() const { return nodes.world.builder; }

    // The window when options.backend made one (drawn offscreen for image tests), else null.
    engine::DesktopBackend* window = nullptr;
    engine::ScopedServices services;
    engine::FakeAdService* ads = nullptr;
    engine::FakeReachability* reachability = nullptr;
    engine::FakeUrlOpener* urls = nullptr;
    engine::MemoryAnalytics* analytics = nullptr;
    std::shared_ptr<engine::RecordingAudioDevice> audio = std::make_shared<engine::RecordingAudioDevice>();
    engine::FakeQuit* quit = nullptr;

    std::unique_ptr<engine::Application> appPtr;
    engine::Application& app;
    engine::UiDriver ui;
    zib::MainScreenNodes nodes;
    bool tablesLoaded = false;

private:
    static std::unique_ptr<engine::Application> MakeApp(const Options& options);
    Options m_options;
};

// Drops every manager, table holder event and stored value the game keeps for the process, so each test
// starts as a first launch (the harness does this when made and when it goes).
void ResetGameState();

} // namespace testsupport
