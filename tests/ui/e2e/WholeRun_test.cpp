#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/item/Inventory.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/prefs/PlayerPrefsContainer.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/prefs/SharedData.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/run/GameDataManager.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Time.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "run/autopilot/Autopilot.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "support/MainSceneHarness.hpp"
#include "ui/ingame/GameUIManager.hpp"
#include "ui/ingame/IngameTestSupport.hpp"
#include "ui/ingame/InGameItem.hpp"
#include "ui/ingame/InGameItemList.hpp"
#include "ui/ingame/Running.hpp"
#include "ui/ingame/Score.hpp"
#include "ui/ingame/Result.hpp"

using namespace zib;
using testsupport::MainSceneHarness;
using Names = std::vector<std::string>;
using ItemState = RunningData::ItemState;

namespace {

constexpr int32_t kMagnet = static_cast<int32_t>(ITEM_PREDEFINED_ID::II_VACUUM_CLEANER);

RunningData* CurrentRun() { return GameDataManager::Instance().RunningData(); }

// The magnet as the player meets it: the run lets it pull coins, and its slot shows on the HUD.
bool MagnetOn(MainSceneHarness& h)
{
    const RunningData::RunningItemState* state = GameDataManager::Instance().GetRunningItemState(kMagnet);
    const InGameItem* slot = h.hub()->i_objRunningUI->i_objInGameItemList->FindItem(kMagnet);
    return state && state->CurrentState() == ItemState::VALID && slot && slot->gameObject()->activeSelf();
}

// The autopilot steers before every frame until `done` holds; false when `seconds` passed first.
bool Play(MainSceneHarness& h, autopilot::Autopilot* pilot, const std::function<bool()>& done,
          double seconds)
{
    const int limit = static_cast<int>(seconds / h.frameSeconds());
    for (int i = 0; i < limit; ++i) {
        if (done())
            return true;
        if (pilot)
            pilot->BeforeFrame();
        h.Frames(1);
    }
    return done();
}

} // namespace

// The HUD's number as the player reads it.
int64_t Shown(MainSceneHarness& h, const std::string& path)
{
    std::string text = *h.ui.PlainText(path);
    std::erase(text, ',');
    return text.empty() ? -1 : std::stoll(text);
}

// A whole round of play through the real screens, at 1/30, 1/60 and 1/144 s, in the endless challenge (a stage
// could end before the crashes): the lobby, the start, the autopilot playing while the HUD counts score and
// coins, a magnet that ends when its gauge does, a pause and the resume countdown, a crash, a continue paid in
// keys, a second crash, the offer let go, the result counting up, and home; every run event once, the keys and
// the coins paid once, and the stored values and the cloud save's table agree after it all.
class WholeRun : public ::testing::TestWithParam<double> {};

TEST_P(WholeRun, FromTheLobbyThroughTwoCrashesToTheResultAndBack)
{
    MainSceneHarness::Options options;
    options.frameSeconds = GetParam();
    MainSceneHarness h(options);
    Inventory::Instance().AddItem(ITEM_PREDEFINED_ID::PEANUT, 5);
    SharedData::Instance()->SetReviewOpen(true);
    // The stage screen's choice, which the start button keeps.
    DynamicPlatform::Instance()->is_challengeMode = true;
    ASSERT_EQ(h.BackStack(), Names{"Lobby"});
    ingametest::EventLog events;
    ASSERT_TRUE(h.ui.Click("LobbyUI/Lobby/Main/Start"));
    ASSERT_EQ(h.runManager()->GetState(), IRunState::STATE::PLAYING);
    EXPECT_EQ(h.BackStack(), (Names{"Running", "StageNotice"}));
    autopilot::Autopilot pilot(h.nodes.world);
    ASSERT_TRUE(Play(h, &pilot, [] { return false; }, 4.0) || !h.runner()->isDead());
    ASSERT_FALSE(h.runner()->isDead()) << "the autopilot crashed in the first seconds";
    EXPECT_EQ(h.BackStack(), Names{"Running"}) << "the start banner closes itself";
    // The HUD follows the run's own figures.
    EXPECT_GT(CurrentRun()->Score(), 0);
    EXPECT_EQ(Shown(h, "GameUI/Running/Score/Value"), CurrentRun()->Score());
    h.hub()->ObtainCoin();
    EXPECT_EQ(Shown(h, "GameUI/Running/Coins/Value"), CurrentRun()->Coin());

    // A magnet, taken as the runner takes one: it lasts its duration and ends when its gauge empties.
    h.runManager()->OnGettingItem(kMagnet);
    h.runner()->SetMagnet(true);
    ASSERT_TRUE(MagnetOn(h));
    const float duration = GameDataManager::Instance().GetInstantItemDuration(kMagnet);
    const double takenAt = engine::Time::timeAsDouble();
    ASSERT_TRUE(Play(h, &pilot, [&] { return !MagnetOn(h) || h.runner()->isDead(); }, duration + 2.0));
    ASSERT_FALSE(h.runner()->isDead()) << "the autopilot crashed with the magnet";
    EXPECT_NEAR(engine::Time::timeAsDouble() - takenAt, duration, 2.5 * GetParam());
    EXPECT_EQ(h.hub()->i_objRunningUI->i_objInGameItemList->FindItem(kMagnet), nullptr) << "its slot is gone";
    const RunningData::RunningItemState* magnet = GameDataManager::Instance().GetRunningItemState(kMagnet);
    EXPECT_TRUE(!magnet || magnet->CurrentState() != ItemState::VALID) << "the magnet stops when its gauge ends";

    // A pause, and the countdown back into the run: three seconds of real time, then the run goes on.
    ASSERT_TRUE(h.ui.Click("GameUI/Running/Pause"));
    EXPECT_EQ(h.BackStack(), (Names{"Running", "Pause"}));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(h.ui.Click("GameUI/Pause/Screen/Panel/Resume"));
    EXPECT_TRUE(h.Shown("GameUI/Countdown"));
    h.Advance(2.5);
    EXPECT_EQ(events.Count("resume"), 0);
    ASSERT_TRUE(Play(h, &pilot, [&] { return events.Count("resume") == 1; }, 1.0));
    EXPECT_FALSE(h.Shown("GameUI/Countdown"));
    EXPECT_GT(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(CurrentRun()->CurrentState(), RunningData::State::RUNNING);

    // The first crash: the runner left to itself.
    ASSERT_TRUE(Play(h, nullptr, [&] { return h.runner()->isDead(); }, 60.0));
    h.Advance(0.7);
    ASSERT_EQ(h.BackStack(), (Names{"Running", "Continue"}));
    const int64_t keys = Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::PEANUT);
    const int64_t price = CurrentRun()->KeyForContinue();
    auto pay = h.ui.Click("GameUI/Continue/Panel/Clock/SaveMe");
    ASSERT_TRUE(pay) << pay;
    EXPECT_EQ(Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::PEANUT), keys - price);
    EXPECT_EQ(CurrentRun()->ContinueCount(), 1);
    EXPECT_EQ(h.analytics->Count("Stage_Continue_1"), 1);
    EXPECT_EQ(h.BackStack(), Names{"Running"});
    ASSERT_TRUE(Play(h, &pilot, [&] { return h.runner()->running() && !h.runner()->isDead(); }, 3.0));

    // The second crash, and this time the offer is let go.
    ASSERT_TRUE(Play(h, nullptr, [&] { return h.runner()->isDead(); }, 60.0));
    h.Advance(0.7);
    const int64_t runCoins = CurrentRun()->Coin();
    const int64_t walletBefore = Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::COIN);
    ASSERT_TRUE(h.ui.TapAt({engine::Screen::width() * 0.5f, engine::Screen::height() - 30.0f}));
    EXPECT_TRUE(CurrentRun()->IsSettled());
    EXPECT_EQ(Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::COIN), walletBefore + runCoins);
    EXPECT_EQ(h.BackStack(), (Names{"Running", "Result"}));
    // Counting up: the coins start from 0 and rise to the run's coins.
    h.Advance(1.5);
    const int64_t midway = Shown(h, "GameUI/Result/ScorePanel/Score/Coins/Value");
    EXPECT_GE(midway, 0);
    if (runCoins > 1) {
        EXPECT_LT(midway, runCoins);
    }
    h.Advance(2.0);
    const Score& score = *h.hub()->i_objResultUI->i_objScore;
    EXPECT_FALSE(score.m_bPlay);
    std::string coinsText = *h.ui.PlainText("GameUI/Result/ScorePanel/Score/Coins/Value");
    std::erase(coinsText, ',');
    EXPECT_EQ(coinsText, std::to_string(runCoins));
    EXPECT_EQ(*h.ui.PlainText("GameUI/Result/State"), "Game Over");
    EXPECT_EQ(*h.ui.PlainText("GameUI/Result/StageLV"), "Challenge");

    ASSERT_TRUE(h.ui.Click("GameUI/Result/Buttons/Home/Button"));
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
    EXPECT_EQ(h.runManager()->GetState(), IRunState::STATE::LOBBY);
    EXPECT_TRUE(h.Shown("LobbyUI/Lobby/Main/Start"));
    h.Advance(1.0);
    EXPECT_EQ(Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::COIN), walletBefore + runCoins)
        << "paid once";
    EXPECT_EQ(events.Count("start"), 1);
    EXPECT_EQ(events.Count("pause"), 1);
    EXPECT_EQ(events.Count("resume"), 1);
    EXPECT_EQ(events.Count("continue"), 1);
    EXPECT_EQ(events.Count("finish"), 1);
    EXPECT_EQ(events.Count("lobby"), 1);

    // What the store holds is what the cloud save would upload.
    EXPECT_TRUE(PlayerPrefsManager::Instance().IsAllowUpdatePlayerPrefs());
    SharedData* shared = SharedData::Instance();
    ASSERT_NE(shared, nullptr);
    const engine::KeyValueStore& store = engine::KeyValueStore::Main();
    int compared = 0;
    for (const auto& value : PlayerPrefsManager::Instance().Containers()) {
        SCOPED_TRACE(value->Key());
        EXPECT_FALSE(value->IsDirty());
        EXPECT_EQ(store.GetString(value->Key()), value->ToStoreText());
        const LocalDataValue* mirrored = shared->GetLocalDataKey(value->Key());
        ASSERT_NE(mirrored, nullptr);
        EXPECT_TRUE(*mirrored == value->ToLocalData());
        ++compared;
    }
    EXPECT_GT(compared, 20);
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, WholeRun, ::testing::Values(1.0 / 30.0, 1.0 / 60.0, 1.0 / 144.0));
