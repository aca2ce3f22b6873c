#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "data/content/StageDataManager.hpp"
#include "data/item/StarInventory.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/run/GameDataManager.hpp"
#include "data/run/RunningData.hpp"
#include "run/autopilot/Autopilot.hpp"
#include "run/e2e/RunHarness.hpp"
#include "support/MainSceneHarness.hpp"

namespace {

using runtest::RunHarness;
using runtest::STATE;

constexpr int kShippedStages = 30;
// Stages made to be run without a single move: none (stage 0 opens with the first-run tutorial's obstacles).
bool NeedsNoInput(int /*stage*/)
{
    return false;
}

struct Outcome {
    bool reachedEnd = false;
    bool died = false;
    // Seconds of game frames from the stage's end to the result being asked for; negative when never.
    double secondsToResult = -1.0;
    int64_t score = 0;
    int64_t coins = 0;
    int32_t stars = 0;
    float distance = 0.0f;
    int keys = 0;
    // What the settlement left in the store, read back from it.
    int64_t storedCleared = 0;
    int32_t storedStars = 0;
};

// The player's stored cleared-stage count and stars of `stage`, read back from the key-value store.
void ReadBackStored(int stage, Outcome& out)
{
    zib::MyInfo::DestroyInstance();
    zib::StarInventory::DataClear();
    zib::PlayerPrefsManager::DestroyInstance();
    out.storedCleared = zib::MyInfo::Instance().ClearTopStage();
    out.storedStars = zib::StarInventory::Instance().GetStarCount(stage);
}

// One shipped stage with the shipped tuning, driven by the autopilot or by nobody, then settled as the run hub
// settles it: a death once its continue is declined, a finish once the result is asked for.
Outcome RunStage(int stage, double dt, bool drive)
{
    zib::StageDataManager::Instance().DataClear();
    RunHarness h;
    zib::StarInventory::DataClear();
    h.SetFrameTime(dt);
    zib::HeadlessRun::Options o;
    o.stage = stage;
    o.tuning = zib::HeadlessRun::ShippedTuningRow(0);
    Outcome out;
    if (!h.Start(std::move(o))) {
        ADD_FAILURE() << "stage " << stage << " did not start";
        return out;
    }
    autopilot::Autopilot pilot(*h.run);
    const int limit = static_cast<int>(240.0 / dt);
    int endFrame = -1;
    for (int i = 0; i < limit; ++i) {
        if (drive)
            pilot.BeforeFrame();
        if (!h.Frame())
            break;
        if (h.runner()->isDead()) {
            out.died = true;
            if (drive && std::getenv("AUTOPILOT_DEBUG")) {
                for (const auto& row : h.builder()->m_platformObjects)
                    if (row.m_z > out.distance - 20 && row.m_z < h.runner()->platformPos.z + 20)
                        std::printf("  row %6.1f: %s / %s / %s\n", row.m_z, row.m_objectsName[0].c_str(), row.m_objectsName[1].c_str(), row.m_objectsName[2].c_str());
                std::printf("  runner x %.2f y %.2f z %.2f target %.1f\n", h.runner()->platformPos.x, h.runner()->platformPos.y, h.runner()->platformPos.z, h.runner()->m_sideMoveData.GetTargetX());
            }
            break;
        }
        if (endFrame < 0 && h.state() == STATE::GAME_END) {
            out.reachedEnd = true;
            out.distance = h.runner()->platformPos.z;
            endFrame = h.frames;
        }
        if (endFrame >= 0 && h.hub->Count("StartGameResult") > 0) {
            out.secondsToResult = (h.frames - endFrame) * dt;
            break;
        }
        // The finish never waits long; a result that does not come within 10 s is missing.
        if (endFrame >= 0 && (h.frames - endFrame) * dt > 10.0)
            break;
    }
    if (!out.reachedEnd)
        out.distance = h.runner()->platformPos.z;
    out.keys = pilot.keysPressed;
    if (const zib::RunningData* run = zib::GameDataManager::Instance().RunningData()) {
        out.score = run->Score();
        out.coins = run->Coin();
        out.stars = run->EarnStars();
    }
    zib::GameUIEvents::OnFinishRunning().Raise();
    zib::GameDataManager::Instance().FinishGame();
    ReadBackStored(stage, out);
    return out;
}

// One case per shipped stage and frame step: each drives the stage with the autopilot and then without any input.
class AutopilotStage : public ::testing::TestWithParam<std::tuple<int, double>> {};

TEST_P(AutopilotStage, TheAutopilotClearsItAndARunnerWhoNeverMovesFailsItUnlessItNeedsNoInput)
{
    const auto [stage, dt] = GetParam();
    const Outcome pilot = RunStage(stage, dt, true);
    std::printf("[autopilot 1/%.0f] stage %2d: %s at z %7.1f, result %.2f s after the end, score %lld, %lld coins, "
                "%d stars, %d keys\n",
                1.0 / dt, stage, pilot.reachedEnd ? "cleared" : (pilot.died ? "DIED" : "stalled"), pilot.distance,
                pilot.secondsToResult, static_cast<long long>(pilot.score), static_cast<long long>(pilot.coins), pilot.stars, pilot.keys);
    EXPECT_TRUE(pilot.reachedEnd) << "stage " << stage << " at z " << pilot.distance;
    EXPECT_FALSE(pilot.died) << "stage " << stage << ": nothing after the end kills";
    // The finish: the companion waits at the wall just past the end, the leap and the cheer take 3 s.
    EXPECT_GE(pilot.secondsToResult, 0.0) << "stage " << stage << ": the result never came";
    EXPECT_LE(pilot.secondsToResult, 3.2) << "stage " << stage;
    EXPECT_EQ(pilot.storedCleared, stage + 1) << "stage " << stage << ": the clear is stored";
    EXPECT_EQ(pilot.storedStars, pilot.stars) << "stage " << stage << ": its stars are stored";

    const Outcome idle = RunStage(stage, dt, false);
    if (NeedsNoInput(stage)) {
        EXPECT_TRUE(idle.reachedEnd) << "stage " << stage << " should need no input";
    } else {
        EXPECT_TRUE(idle.died) << "stage " << stage << " is cleared without a single move";
        EXPECT_EQ(idle.storedCleared, 0) << "stage " << stage << ": a death stores no clear";
    }
}

// A fresh profile's first run is the tutorial, which holds the game until the asked move: the autopilot makes
// each move and plays the first stage through to the end, and the tutorial is stored as done.
TEST(AutopilotTutorial, ThePilotAnswersEveryTutorialStepAndClearsTheFirstStage)
{
    zib::StageDataManager::Instance().DataClear();
    RunHarness h;
    zib::HeadlessRun::Options o;
    o.stage = 0;
    o.tutorialDone = false;
    o.tuning = zib::HeadlessRun::ShippedTuningRow(0);
    ASSERT_TRUE(h.Start(std::move(o)));
    EXPECT_EQ(h.state(), STATE::PLAYING_TUTORIAL);
    autopilot::Autopilot pilot(*h.run);
    ASSERT_TRUE(h.RunUntil(
        [&] {
            pilot.BeforeFrame();
            return h.state() == STATE::GAME_END || h.runner()->isDead();
        },
        300.0));
    EXPECT_EQ(h.state(), STATE::GAME_END) << "died at z " << h.runner()->platformPos.z;
    EXPECT_EQ(pilot.tutorialAnswers, static_cast<int>(zib::TutorialController::kStepCount));
    EXPECT_TRUE(zib::MyInfo::Instance().isFinishTutorial());
}

// The whole way a player goes: the lobby's start button, the first-run tutorial, the first stage to its end and
// the result screen of the run hub, with the clear stored by the hub's settlement.
TEST(AutopilotThroughTheScreens, FromTheLobbyTheFirstStageIsClearedStoredAndItsResultShown)
{
    for (double dt : {1.0 / 60.0, 1.0 / 30.0}) {
        testsupport::MainSceneHarness::Options o;
        o.tutorialDone = false;
        o.frameSeconds = dt;
        testsupport::MainSceneHarness h(o);
        ASSERT_TRUE(h.ui.Click("LobbyUI/Lobby/Main/Start"));
        autopilot::Autopilot pilot(h.nodes.world);
        int frames = 0, endFrame = -1;
        ASSERT_TRUE(h.RunUntil(
            [&] {
                ++frames;
                if (endFrame < 0 && h.runManager()->GetState() == STATE::GAME_END)
                    endFrame = frames;
                pilot.BeforeFrame();
                return h.Shown("GameUI/Result") || h.runner()->isDead();
            },
            300.0));
        ASSERT_FALSE(h.runner()->isDead()) << "died at z " << h.runner()->platformPos.z;
        ASSERT_GE(endFrame, 0);
        const double seconds = (frames - endFrame) * dt;
        std::printf("[screens 1/%.0f] stage 0 cleared, the result screen %.2f s after the end\n", 1.0 / dt, seconds);
        EXPECT_LE(seconds, 3.2);
        EXPECT_EQ(pilot.tutorialAnswers, static_cast<int>(zib::TutorialController::kStepCount));
        // Read back from the store.
        zib::MyInfo::DestroyInstance();
        zib::PlayerPrefsManager::DestroyInstance();
        EXPECT_EQ(zib::MyInfo::Instance().ClearTopStage(), 1);
        EXPECT_TRUE(zib::MyInfo::Instance().isFinishTutorial());
    }
}

// The same keys at the same distances give the same run at 1/30, 1/60 and 1/144 s: the stage cleared with the
// same coins (a jump's arc no longer depends on the frame step).
TEST(AutopilotReplay, TheSameInputsTakeTheSameCoinsAtEveryFrameRate)
{
    constexpr int kStage = 17;
    std::vector<std::pair<float, engine::KeyCode>> keys;
    int64_t recordedCoins = -1;
    {
        zib::StageDataManager::Instance().DataClear();
        RunHarness h;
        h.SetFrameTime(1.0 / 60.0);
        zib::HeadlessRun::Options o;
        o.stage = kStage;
        o.tuning = zib::HeadlessRun::ShippedTuningRow(0);
        ASSERT_TRUE(h.Start(std::move(o)));
        autopilot::Autopilot pilot(*h.run);
        pilot.record = &keys;
        ASSERT_TRUE(h.RunUntil(
            [&] {
                pilot.BeforeFrame();
                return h.state() == STATE::GAME_END || h.runner()->isDead();
            },
            240.0));
        ASSERT_EQ(h.state(), STATE::GAME_END);
        recordedCoins = zib::GameDataManager::Instance().RunningData()->Coin();
    }
    ASSERT_GT(recordedCoins, 0);
    for (double dt : {1.0 / 30.0, 1.0 / 60.0, 1.0 / 144.0}) {
        zib::StageDataManager::Instance().DataClear();
        RunHarness h;
        h.SetFrameTime(dt);
        zib::HeadlessRun::Options o;
        o.stage = kStage;
        o.tuning = zib::HeadlessRun::ShippedTuningRow(0);
        ASSERT_TRUE(h.Start(std::move(o)));
        autopilot::Replay replay(*h.run, keys);
        h.RunUntil(
            [&] {
                replay.BeforeFrame();
                return h.state() == STATE::GAME_END || h.runner()->isDead();
            },
            240.0);
        EXPECT_EQ(h.state(), STATE::GAME_END) << "1/" << 1.0 / dt << ": died at z " << h.runner()->platformPos.z;
        EXPECT_EQ(replay.pressed(), keys.size());
        EXPECT_EQ(zib::GameDataManager::Instance().RunningData()->Coin(), recordedCoins) << "1/" << 1.0 / dt;
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedStages, AutopilotStage,
                         ::testing::Combine(::testing::Range(0, kShippedStages), ::testing::Values(1.0 / 60.0, 1.0 / 30.0, 1.0 / 144.0)));

} // namespace
