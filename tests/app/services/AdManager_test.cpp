/*
 * Drives AdManager against a fake ad network and steps a real Application frame by frame, so that
 * both the answer and the frame it arrives in can be checked. The fixture's Start creates the
 * manager and steps once to let the network's init answer in; a test then supplies or withholds a
 * load, makes a request and counts frames until the callback. The two table tests build their own
 * services and application for each row, so that one row's loads and shows do not count in the
 * next.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/services/AdManager.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/FakeAdService.hpp"
#include "engine/platform/MemoryAnalytics.hpp"
#include "engine/platform/Services.hpp"

using namespace engine;
using zib::AdManager;
using Result = AdManager::eRewardAdResult;

namespace {

// 8 frames a second: 0.125 s a frame, exact in binary, so 10 s is 80 frames.
AppOptions EightFps()
{
    AppOptions o;
    o.fps = 8;
    return o;
}

class AdManagerTest : public ::testing::Test {
protected:
    AdManagerTest()
        : app(EightFps()), ads(Services::Emplace<FakeAdService>()), events(Services::Emplace<MemoryAnalytics>())
    {
    }

    // The manager wakes, asks the network to start, and the answer comes a frame later.
    AdManager* Start(bool initOk = true)
    {
        ads.SetInitResult(initOk);
        AdManager* manager = GameObject::Create("AdManager")->AddComponent<AdManager>();
        app.Step();
        return manager;
    }

    // Steps until the reward callback has run, at most `limit` frames; the frames taken.
    int FramesUntil(const std::vector<Result>& answers, size_t count, int limit = 400)
    {
        // Counting starts at 1, so a result of 1 means the callback ran in the first step after
        // the call.
        for (int frame = 1; frame <= limit; ++frame) {
            app.Step();
            if (answers.size() >= count)
                return frame;
        }
        // No test expects -1, so a callback that never comes fails the caller's comparison.
        return -1;
    }

    // Members are built in this order and destroyed in reverse: the service scope opens before the
    // fakes are placed in it, and closes only after the application is gone.
    ScopedServices services;
    Application app;
    FakeAdService& ads;
    MemoryAnalytics& events;
};

} // namespace

// Covers each way a rewarded request can end. The answer comes one frame after the request when an
// ad is ready or the network failed to start; with nothing loaded the manager waits out its 10 s
// and then reports NOFILL.
TEST_F(AdManagerTest, RewardedRequestsEndAsTheNetworkDecides)
{
    struct Case {
        const char* name;
        bool initOk;
        bool adReady;        // an ad is loaded when the request comes
        AdShowResult show;
        float timeScale;
        Result expected;
        int frames;          // from the request to the answer
        double gameSeconds;  // of game time, likewise
        int watchReward;
    };
    // The wait runs on game time. At half speed a frame adds 0.0625 s, so 10 s takes 160 frames
    // instead of 80.
    const Case cases[] = {
        {"ready and watched", true, true, AdShowResult::Finished, 1.0f, Result::SUCCESS, 1, 0.125, 1},
        {"ready and skipped", true, true, AdShowResult::Skipped, 1.0f, Result::FAIL, 1, 0.125, 0},
        {"ready but fails to show", true, true, AdShowResult::FailedToShow, 1.0f, Result::FAIL, 1, 0.125, 0},
        {"nothing loads", true, false, AdShowResult::Finished, 1.0f, Result::NOFILL, 80, 10.0, 0},
        {"nothing loads at half speed", true, false, AdShowResult::Finished, 0.5f, Result::NOFILL, 160, 10.0, 0},
        {"no network", false, false, AdShowResult::Finished, 1.0f, Result::NOFILL, 1, 0.125, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's ads and events belong to the services cleared here, so the row works with
        // net and log instead.
        Services::Reset();
        FakeAdService& net = Services::Emplace<FakeAdService>();
        MemoryAnalytics& log = Services::Emplace<MemoryAnalytics>();
        Application run(EightFps());
        net.SetInitResult(c.initOk);
        net.SetShowResult(AdKind::Rewarded, c.show);
        AdManager* manager = GameObject::Create("AdManager")->AddComponent<AdManager>();
        run.Step();
        if (c.adReady) {
            ASSERT_TRUE(net.AnswerLoad(AdKind::Rewarded, true));
            run.Step();
            ASSERT_TRUE(manager->isRewardAdReady());
        }
        // Set after the setup, so the scale touches only the request being measured; the end of
        // the row puts it back to 1 for the next one.
        Time::SetTimeScale(c.timeScale);
        const int loadsBefore = net.LoadCount(AdKind::Rewarded);
        const double gameStart = Time::timeAsDouble();
        const double realStart = Time::unscaledTimeAsDouble();

        std::vector<Result> answers;
        manager->CheckAndShowRewardAds([&](Result r) { answers.push_back(r); });
        // A ready ad goes on screen inside the request.
        EXPECT_EQ(net.ShowCount(AdKind::Rewarded), c.adReady ? 1 : 0);
        int frames = 0;
        while (answers.empty() && frames < 400) {
            run.Step();
            ++frames;
        }
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], c.expected);
        EXPECT_EQ(frames, c.frames);
        EXPECT_DOUBLE_EQ(Time::timeAsDouble() - gameStart, c.gameSeconds);
        // Real time follows the frame count whatever the scale: the half speed row takes 160 *
        // 0.125 = 20 s.
        EXPECT_DOUBLE_EQ(Time::unscaledTimeAsDouble() - realStart, c.frames * 0.125);
        EXPECT_EQ(log.Count("watch_reward"), c.watchReward);
        if (c.adReady) {
            EXPECT_EQ(net.LoadCount(AdKind::Rewarded), loadsBefore + 1) << "the next ad loads after a show";
        }
        // Another 100 frames, 12.5 s of real time, give a second answer the chance to show itself.
        run.Step(100);
        EXPECT_EQ(answers.size(), 1u);
        Time::SetTimeScale(1.0f);
    }
}

// A request made while an earlier one is still waiting replaces it: the first callback is dropped
// and never runs, not even with a failure.
TEST_F(AdManagerTest, TheLatestOfOverlappingRequestsIsAnsweredOnce)
{
    AdManager* manager = Start();
    std::vector<Result> first, second;
    manager->CheckAndShowRewardAds([&](Result r) { first.push_back(r); });
    // Ten frames are 1.25 s, well inside the 10 s wait, so the first request is still open when
    // the second comes.
    app.Step(10);
    manager->CheckAndShowRewardAds([&](Result r) { second.push_back(r); });
    app.Step(10);
    ads.AnswerLoad(AdKind::Rewarded, true);
    // The load's answer and the wait's check share a frame; the show answers in the next.
    ASSERT_EQ(FramesUntil(second, 1), 2);
    EXPECT_EQ(second, std::vector<Result>{Result::SUCCESS});
    // 200 frames are 25 s, past the end of both waits, so an answer still pending for the first
    // caller would have arrived.
    app.Step(200);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second.size(), 1u);
}

// During a show the rule is the reverse of the waiting case: the earlier caller keeps its
// callback, and the newcomer gets NOFILL before its call returns.
TEST_F(AdManagerTest, ARequestDuringAShowIsAnsweredAtOnceAndShowsNoAd)
{
    AdManager* manager = Start();
    ads.SetAutoLoad(AdKind::Rewarded, true); // the next ad is ready a frame after each show
    ads.MakeReady(AdKind::Rewarded);
    std::vector<Result> first, second;
    manager->CheckAndShowRewardAds([&](Result r) { first.push_back(r); });
    ASSERT_EQ(ads.ShowCount(AdKind::Rewarded), 1);
    manager->CheckAndShowRewardAds([&](Result r) { second.push_back(r); });
    EXPECT_EQ(second, std::vector<Result>{Result::NOFILL}) << "answered inside the request";
    app.Step(200); // past a 10 s wait
    EXPECT_EQ(first, std::vector<Result>{Result::SUCCESS}) << "the ad's result reaches its own caller";
    EXPECT_EQ(second.size(), 1u);
    EXPECT_EQ(ads.ShowCount(AdKind::Rewarded), 1) << "no ad for a caller already answered";
    EXPECT_EQ(events.Count("watch_reward"), 1);

    // Once the ad has closed, the next request shows the next ad.
    manager->CheckAndShowRewardAds([&](Result r) { second.push_back(r); });
    app.Step();
    EXPECT_EQ(second, (std::vector<Result>{Result::NOFILL, Result::SUCCESS}));
    EXPECT_EQ(ads.ShowCount(AdKind::Rewarded), 2);
}

// A rewarded request ends because an interstitial load failed. It is answered in the fourth frame
// after the request, where the full wait would take 80.
TEST_F(AdManagerTest, AFailedLoadOfEitherKindEndsTheWaitEarly)
{
    AdManager* manager = Start();
    std::vector<Result> answers;
    manager->CheckAndShowRewardAds([&](Result r) { answers.push_back(r); });
    app.Step(3);
    ASSERT_TRUE(answers.empty());
    // The interstitial load started at init fails: the stop flag is shared.
    ASSERT_TRUE(ads.AnswerLoad(AdKind::Interstitial, false, "no fill"));
    EXPECT_EQ(FramesUntil(answers, 1), 1);
    EXPECT_EQ(answers, std::vector<Result>{Result::NOFILL});
}

// This callback carries no result, so the caller cannot tell a closed ad from a failed one; what
// counts is that it runs exactly once in each row, including after the 80 frame wait when nothing
// loads.
TEST_F(AdManagerTest, TheInterstitialCallbackRunsOnEveryPath)
{
    struct Case {
        const char* name;
        bool initOk;
        bool adReady;
        AdShowResult show;
        int frames;
    };
    const Case cases[] = {
        {"closed", true, true, AdShowResult::Finished, 1},
        {"closed early", true, true, AdShowResult::Skipped, 1},
        {"failed to show", true, true, AdShowResult::FailedToShow, 1},
        {"nothing loads", true, false, AdShowResult::Finished, 80},
        {"no network", false, false, AdShowResult::Finished, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Services::Reset();
        FakeAdService& net = Services::Emplace<FakeAdService>();
        Application run(EightFps());
        net.SetInitResult(c.initOk);
        net.SetShowResult(AdKind::Interstitial, c.show);
        AdManager* manager = GameObject::Create("AdManager")->AddComponent<AdManager>();
        run.Step();
        if (c.adReady) {
            ASSERT_TRUE(net.AnswerLoad(AdKind::Interstitial, true));
            run.Step();
        }
        const int loadsBefore = net.LoadCount(AdKind::Interstitial);
        int calls = 0;
        manager->CheckAndShowInterstitialAds([&] { ++calls; });
        int frames = 0;
        while (calls == 0 && frames < 400) {
            run.Step();
            ++frames;
        }
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(frames, c.frames);
        // Each show, even one that failed, is followed by exactly one new load.
        if (c.adReady) {
            EXPECT_EQ(net.LoadCount(AdKind::Interstitial), loadsBefore + 1);
        }
        run.Step(100);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(AdManagerTest, TheFirstManagerStaysAndLaterOnesGo)
{
    AdManager* first = Start();
    EXPECT_EQ(AdManager::Instance(), first);
    // Held as a Ref because it tests false once its object is destroyed, which a plain pointer
    // could not tell.
    Ref<GameObject> second = GameObject::Create("AdManager (2)");
    second->AddComponent<AdManager>();
    app.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(AdManager::Instance(), first);
    // The surviving manager's object has moved to the runtime's kept scene.
    EXPECT_EQ(first->gameObject()->scene(), &Runtime::Current().KeptScene());

    Destroy(first->gameObject());
    app.Step();
    // Destroying the manager's object also clears the instance, so no stale pointer is handed out.
    EXPECT_EQ(AdManager::Instance(), nullptr);
}
