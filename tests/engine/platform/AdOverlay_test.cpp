/*
 * Drives the full-screen overlays through UiDriver clicks on top of a small game screen with a
 * single button. The fixture builds that screen, counts the clicks that reach it, and records both
 * the last ad result and how many times an answer came, so a second answer can't go unnoticed.
 * Tests move time only by stepping the application at a fixed frame rate, which turns countdown
 * seconds into frame counts. The later tests go through the ad manager and the game services
 * presenter instead of opening the ad overlay directly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/services/AdManager.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/AdOverlay.hpp"
#include "engine/platform/GameServicesOverlay.hpp"
#include "engine/platform/MemoryAnalytics.hpp"
#include "engine/platform/Services.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiDriver.hpp"

using namespace engine;

namespace {

AppOptions EightFps()
{
    // A frame lasts 1/8 s, which binary floating point holds exactly, so 8 * n frames add up to n
    // seconds without drift.
    AppOptions o;
    o.fps = 8;
    return o;
}

// Being the fixture's first member, this fixes the screen size before the application and its
// canvas are built.
struct ScreenScope {
    ScreenScope() { Screen::Set(720, 1280, 320.0f); }
};

// The game's own screen under the overlay, with one button.
class OverlayTest : public ::testing::Test {
protected:
    OverlayTest() : app(EightFps()), ui(app)
    {
        GameObject* canvas = GameObject::Create<RectTransform>("Game");
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<Canvas>();
        GameObject* play = GameObject::Create<RectTransform>("Play", canvas->transform());
        static_cast<RectTransform*>(play->transform())->SetSizeDelta({200, 80});
        play->AddComponent<Image>();
        play->AddComponent<Button>()->onClick().Bind(play->GetComponent<Button>(), [this](Button&) { ++plays; });
        app.Step();
    }

    // Clears the previous outcome first, then steps once so the overlay is up before a test looks
    // for its parts.
    void Show()
    {
        result.reset();
        answers = 0;
        AdOverlay::Open(AdKind::Rewarded, [this](AdShowResult r) {
            result = r;
            ++answers;
        });
        app.Step();
    }

    // Declaration order matters: the services exist before the application is constructed, and
    // outlive it when members are destroyed in reverse.
    ScreenScope screen;
    ScopedServices services;
    Application app;
    UiDriver ui;
    int plays = 0;
    std::optional<AdShowResult> result;
    int answers = 0;
};

} // namespace

TEST_F(OverlayTest, CoversTheGameAndSkipEndsItUnwatched)
{
    Show();
    EXPECT_EQ(*ui.Text("AdOverlay/Title"), "Advertisement");
    EXPECT_EQ(*ui.Text("AdOverlay/Countdown"), "5");
    EXPECT_EQ(*ui.Text("AdOverlay/Skip/Label"), "Skip");
    UiCheck close = ui.Click("AdOverlay/Close");
    EXPECT_FALSE(close);
    // A refused click carries its reason, which tells a hidden button apart from a covered one.
    EXPECT_NE(close.reason.find("hidden"), std::string::npos) << close;
    UiCheck play = ui.Click("Game/Play");
    EXPECT_NE(play.reason.find("covered by 'AdOverlay/Blocker'"), std::string::npos) << play;

    ASSERT_TRUE(ui.Click("AdOverlay/Skip"));
    // The answer is checked before the next step, while the overlay is only expected to be gone
    // after it.
    EXPECT_EQ(result, AdShowResult::Skipped);
    app.Step();
    EXPECT_FALSE(ui.Find("AdOverlay"));
    EXPECT_TRUE(ui.Click("Game/Play"));
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(answers, 1);
}

TEST_F(OverlayTest, TheCountdownRunsWhileTheGameIsPausedThenCloseEndsItWatched)
{
    // Scaled time stands still from before the overlay opens, so the countdown can only advance on
    // unscaled time.
    Time::SetTimeScale(0.0f);
    Show();
    app.Step(8 * 2); // two seconds
    // Sixteen frames, or seventeen with the one in Show, leave 3 or 2.875 of the 5 seconds;
    // rounded up, both read 3.
    EXPECT_EQ(*ui.Text("AdOverlay/Countdown"), "3");
    app.Step(8 * 3);
    EXPECT_FALSE(*ui.Shown("AdOverlay/Skip"));
    EXPECT_FALSE(*ui.Shown("AdOverlay/Countdown"));
    EXPECT_EQ(*ui.Text("AdOverlay/Close/Label"), "Close");
    ASSERT_TRUE(ui.Click("AdOverlay/Close"));
    EXPECT_EQ(result, AdShowResult::Finished);
    // The extra frames take in the overlay's removal, which must not answer a second time.
    app.Step(3);
    EXPECT_EQ(answers, 1);
    Time::SetTimeScale(1.0f);
}

TEST_F(OverlayTest, AnOverlayTakenAwayCountsAsSkippedOnce)
{
    Show();
    Destroy(ui.Find("AdOverlay"));
    app.Step(2);
    EXPECT_EQ(result, AdShowResult::Skipped);
    EXPECT_EQ(answers, 1);
}

// The whole road: the game asks for a rewarded ad, the player watches it to the end.
TEST_F(OverlayTest, ARewardedAdWatchedThroughTheOverlayPaysOnce)
{
    AdScript script;
    script.rewarded = {{0.0, true, "", AdShowResult::Finished}};
    // Both services are in place before the manager is created, so it can find them from its first
    // frame.
    auto& ads = Services::Emplace<SimulatedAdService>(script);
    ads.SetPresenter(AdOverlay::Presenter());
    MemoryAnalytics& events = Services::Emplace<MemoryAnalytics>();
    auto* manager = GameObject::Create("AdManager")->AddComponent<zib::AdManager>();
    app.Step(3);
    ASSERT_TRUE(manager->isRewardAdReady());

    std::vector<zib::AdManager::eRewardAdResult> got;
    manager->CheckAndShowRewardAds([&](zib::AdManager::eRewardAdResult r) { got.push_back(r); });
    // Five seconds of countdown are 40 frames; the extra one covers the overlay opening, as no
    // step follows the request.
    app.Step(8 * 5 + 1);
    ASSERT_TRUE(ui.Click("AdOverlay/Close"));
    app.Step(2);
    // Comparing the whole list catches a repeated or additional result as well as a wrong one.
    EXPECT_EQ(got, std::vector<zib::AdManager::eRewardAdResult>{zib::AdManager::eRewardAdResult::SUCCESS});
    EXPECT_EQ(events.Count("watch_reward"), 1);
    EXPECT_TRUE(manager->isRewardAdReady()) << "the next ad loads after the show";
}

// The game services' own screens: shown over the game with their lines, taking every touch, until Close; the
// caller hears once, also when the overlay goes another way.
TEST_F(OverlayTest, TheGameServicesScreensShowUntilClosed)
{
    int closed = 0;
    GameServicesOverlay::Presenter()(LocalGameServices::Screen::Achievements, {"a_score: unlocked", "a_ride: locked"},
                                     [&] { ++closed; });
    app.Step();
    GameObject* overlay = GameObject::Find("GameServicesOverlay");
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(GameObject::Find("GameServicesOverlay/Title"));
    EXPECT_FALSE(ui.Click("Game/Play")) << "the screen covers the game";
    ASSERT_TRUE(ui.Click("GameServicesOverlay/Close"));
    app.Step();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(GameObject::Find("GameServicesOverlay"));

    GameServicesOverlay* again = GameServicesOverlay::Open(LocalGameServices::Screen::Leaderboards, {}, [&] { ++closed; });
    // No click happens here, so the count can go from 1 to 2 only if removal itself reports the
    // close.
    Destroy(again->gameObject());
    app.Step();
    EXPECT_EQ(closed, 2);
}
