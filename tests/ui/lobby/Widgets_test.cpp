/*
 * Checks the lobby's widgets by building the scene in a MainSceneHarness, changing the data
 * singletons or pressing controls by their path, and reading back the text, sprites, fills and
 * visibility that result. The inventory and the missions carry state from one step of a test to
 * the next, so later expectations build on earlier ones. A scene test makes its harness before it
 * fetches a singleton, and stored values the scene must start with go in through the harness
 * options. The static formatters are called directly and need no scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/constant/PlayerPrefsKey.hpp"
#include "data/hooks/Hook.hpp"
#include "data/item/Inventory.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/progress/DailyMissionDataManager.hpp"
#include "data/progress/Mission.hpp"
#include "data/progress/MissionManager.hpp"
#include "data/progress/MissionSet.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/RectTransform.hpp"
#include "support/MainSceneHarness.hpp"
#include "support/ScreenTestHelpers.hpp"
#include "ui/lobby/CurrentDailyMissionInfo.hpp"
#include "ui/lobby/DailyRewardItem.hpp"
#include "ui/lobby/Menu.hpp"
#include "ui/lobby/QuestGauge.hpp"
#include "ui/lobby/SubMissionItem.hpp"

using namespace zib;
using testsupport::MainSceneHarness;
using Names = std::vector<std::string>;
using ID = ITEM_PREDEFINED_ID;

namespace {

constexpr const char* kTopBar = "LobbyUI/Lobby/Main/TopBar";
constexpr const char* kQuests = "LobbyUI/Lobby/StageUI/Pages/Quests";
constexpr const char* kRows = "LobbyUI/Lobby/StageUI/Pages/Quests/Missions/Rows";

// Rows count from 0, as MissionAt does, so Row(1) ends in "/Rows/Mission1" and is compared with
// MissionAt(1).
std::string Row(int i) { return std::string(kRows) + "/Mission" + std::to_string(i); }

// Presses the button on the lobby's main page, so a test that opens the quests twice goes back in
// between.
void OpenQuests(MainSceneHarness& h)
{
    // A failed ASSERT leaves only this helper, because GoogleTest's fatal checks return from the
    // function they stand in; the calling test runs on.
    auto open = h.ui.Click("LobbyUI/Lobby/Main/Quests");
    ASSERT_TRUE(open) << open;
    h.Frames(1);
}

// Asks for the current set at each call and indexes its list directly, so a set must exist and `i`
// must lie between 0 and the list's length minus one.
std::shared_ptr<Mission> MissionAt(int i) { return MissionManager::Instance().CurrentMissionSet()->MissionList()[static_cast<size_t>(i)]; }

} // namespace

TEST(LobbyWidgets, EachCounterFollowsItsOwnItemAtOnce)
{
    MainSceneHarness h;
    Inventory& inventory = Inventory::Instance();
    // Reads afresh at each call and dereferences the lookup, so the path must name a text that
    // exists.
    auto text = [&](const std::string& path) { return *h.ui.PlainText(path); };
    const std::string coin = std::string(kTopBar) + "/Coin/Value";
    const std::string key = std::string(kTopBar) + "/Key/Value";
    const std::string ticket = std::string(kTopBar) + "/Ticket/Value";
    const std::string level = "LobbyUI/Lobby/Main/Level/Text";
    EXPECT_EQ(text(coin), "0");
    // PlainText leaves the colour tags out, while Text below returns them, so one badge gives two
    // different strings.
    EXPECT_EQ(text(level), "Lv.1");
    // The tag is a colour the text knows: the letters come out white, the number in the plate's colour.
    EXPECT_EQ(*h.ui.Text(level), "<color=white>Lv.</color>1");

    // One change and what all four counters read after it. The expectations are running totals, so
    // a step added in the middle shifts those behind it.
    struct Case {
        ID item;
        int64_t delta; // positive adds, negative consumes
        std::string coin, key, ticket, level;
    };
    // Coins go 0 + 1200 - 200 = 1000. The badge reads one more than the levels added: 2 give Lv.3.
    // Spending 1 leaves 1 held with the badge still on Lv.3, and adding 1 makes 2 again, so the
    // last step reads Lv.3 as well.
    const Case cases[] = {
        {ID::COIN, 1200, "1200", "0", "0", "Lv.1"},        {ID::PEANUT, 7, "1200", "7", "0", "Lv.1"},
        {ID::T_USE_RIDE, 3, "1200", "7", "3", "Lv.1"},     {ID::COIN, -200, "1000", "7", "3", "Lv.1"},
        {ID::PEANUT, -2, "1000", "5", "3", "Lv.1"},        {ID::T_USE_RIDE, -1, "1000", "5", "2", "Lv.1"},
        {ID::S_MULTIPLY_SCORE, 2, "1000", "5", "2", "Lv.3"},
        // A spent level is not heard: the badge keeps its number until the next rise.
        {ID::S_MULTIPLY_SCORE, -1, "1000", "5", "2", "Lv.3"}, {ID::S_MULTIPLY_SCORE, 1, "1000", "5", "2", "Lv.3"},
    };
    for (const Case& c : cases) {
        // The sign picks the call, and ConsumeItem gets the amount as a positive number: -200 is
        // passed as 200.
        if (c.delta > 0)
            inventory.AddItem(c.item, c.delta);
        else
            inventory.ConsumeItem(c.item, -c.delta, true);
        // No frame runs between the change and these reads, so a counter that waited for the next
        // frame would fail. All four are read each time to catch one that follows another's item.
        EXPECT_EQ(text(coin), c.coin) << static_cast<int>(c.item) << " " << c.delta;
        EXPECT_EQ(text(key), c.key);
        EXPECT_EQ(text(ticket), c.ticket);
        EXPECT_EQ(text(level), c.level);
    }
    // The tab screens' counters follow the same items.
    ASSERT_TRUE(h.ui.Click("LobbyUI/Lobby/Main/Characters"));
    // Nothing has changed since the screen opened, so the counter must take up the amount already
    // held.
    EXPECT_EQ(text("LobbyUI/Lobby/CharacterSetting/Header/Asset/Coin/Value"), "1000");
    inventory.AddItem(ID::PEANUT, 10);
    // The table left 5, and 5 + 10 = 15.
    EXPECT_EQ(text("LobbyUI/Lobby/CharacterSetting/Header/Asset/Key/Value"), "15");
    EXPECT_FALSE(h.Shown("LobbyUI/Lobby/CharacterSetting/Header/Asset/Key/Plus"));
    EXPECT_EQ(*h.ui.PlainText("LobbyUI/Lobby/Main/WeeklyHunt/Text"), "0/10");
}

TEST(LobbyWidgets, MissionRowsShowProgressClearMarksAndTheSkipOfTheirKind)
{
    MainSceneHarness h;
    ASSERT_TRUE(MissionManager::Instance().CurrentMissionSet());
    // The first set's missions: an ad skip, a coin skip and a key skip.
    ASSERT_EQ(MissionAt(0)->eSkipType(), Mission::SkipType::ADS);
    ASSERT_EQ(MissionAt(1)->eSkipType(), Mission::SkipType::COIN);
    ASSERT_EQ(MissionAt(2)->eSkipType(), Mission::SkipType::DIA);
    const int64_t goal = MissionAt(1)->CompleteCount();
    // With a goal of at least 3, goal / 3 is at least 1 and still below the goal, so the row has
    // progress to show without being complete.
    ASSERT_GE(goal, 3);
    MissionAt(1)->UpdateState(goal / 3, UserTask::STATE_TYPE::ACTIVE);
    OpenQuests(h);
    EXPECT_EQ(*h.ui.PlainText(Row(0) + "/Description"), MissionAt(0)->DisplayString());
    EXPECT_TRUE(h.Shown(Row(0) + "/SkipAd"));
    EXPECT_FALSE(h.Shown(Row(0) + "/SkipPay"));
    EXPECT_TRUE(h.Shown(Row(1) + "/SkipPay"));
    EXPECT_EQ(*h.ui.PlainText(Row(1) + "/SkipPay/Price"), std::to_string(MissionAt(1)->SkipPrice()));
    EXPECT_EQ(*h.ui.Sprite(Row(1) + "/SkipPay/Currency"), "Sprite/ItemIcon/COIN");
    EXPECT_EQ(*h.ui.Sprite(Row(2) + "/SkipPay/Currency"), "Sprite/ItemIcon/PEANUT");
    EXPECT_EQ(*h.ui.PlainText(Row(1) + "/SkipPay/Skip"), "Skip");
    // The division goal / 3 is a whole-number one. For a goal of 7 it gives 2, the share is 2 / 7
    // = 0.2857, and the text must read 28%, where rounding would give 29%. The fill keeps the
    // exact share.
    const float share = static_cast<float>(goal / 3) / static_cast<float>(goal);
    EXPECT_EQ(*h.ui.PlainText(Row(1) + "/Percent"), std::to_string(static_cast<int>(share * 100.0f)) + "%") << "truncated";
    EXPECT_FLOAT_EQ(*h.ui.Fill(Row(1) + "/Progress/Fill"), share);
    EXPECT_FALSE(h.Shown(Row(1) + "/Clear"));
    EXPECT_EQ(*h.ui.PlainText("LobbyUI/Lobby/StageUI/Pages/Quests/Missions/Title"), "Missions");

    // Two of three complete: two clear marks, no skip buttons on them, the gauge at two thirds.
    MissionAt(0)->UpdateState(MissionAt(0)->CompleteCount(), UserTask::STATE_TYPE::COMPLETE);
    MissionAt(2)->UpdateState(MissionAt(2)->CompleteCount(), UserTask::STATE_TYPE::COMPLETE);
    // The missions were completed on the data, not through the rows, so the page is left and
    // opened again before the rows are read.
    ASSERT_TRUE(h.ui.PressBack());
    OpenQuests(h);
    // Row 0 offered the ad skip and row 2 the paid one. Both buttons are checked on both rows, so
    // completion has to hide either kind.
    for (int i : {0, 2}) {
        EXPECT_TRUE(h.Shown(Row(i) + "/Clear")) << i;
        EXPECT_FALSE(h.Shown(Row(i) + "/SkipAd")) << i;
        EXPECT_FALSE(h.Shown(Row(i) + "/SkipPay")) << i;
        EXPECT_EQ(*h.ui.PlainText(Row(i) + "/Percent"), "100%");
    }
    // Mission 1 still has a third of its goal done, but the gauge counts whole missions only: 2 of
    // 3.
    EXPECT_FLOAT_EQ(*h.ui.Fill("LobbyUI/Lobby/StageUI/Pages/Quests/Missions/Reward/Gauge/Fill"), 2.0f / 3.0f);
}

TEST(LobbyWidgets, AProgressOverNoGoalReadsZero)
{
    // The share is held between 0 and 1: 7 of 3 gives 1 and -2 of 4 gives 0. A goal of zero or
    // less gives 0, which also avoids dividing by zero. Only the first entry names the tuple type;
    // the bare braces after it convert to that type.
    for (auto [progress, goal, share] : {std::tuple{1, 3, 1.0f / 3.0f}, {0, 0, 0.0f}, {5, 0, 0.0f}, {3, -2, 0.0f},
                                         {7, 3, 1.0f}, {-2, 4, 0.0f}})
        EXPECT_FLOAT_EQ(SubMissionItem::Progress(progress, goal), share) << progress << "/" << goal;
}

TEST(LobbyWidgets, ACoinSkipPaysAndRefreshesAShortfallOffersCoinsAndAnAdSkipWaitsForTheAd)
{
    MainSceneHarness h;
    // Keeps the ad unanswered until the test calls Answer, so the state between the press and the
    // result can be checked. The hook is declared after the harness and is therefore destroyed
    // before it.
    auto ads = std::make_shared<testsupport::HandAnsweredAds>();
    ScopedHook<IAdManager> scoped(ads);
    Inventory& inventory = Inventory::Instance();
    OpenQuests(h);
    const int32_t price = MissionAt(1)->SkipPrice();

    // Short of coins: nothing is paid, the offer of coins for the skip's price is made, and closing the offer
    // refreshes the list whatever it ended with.
    auto* offer = testsupport::FakeNotEnoughAsset::Install();
    // One coin less than the price, the closest amount that must still be refused.
    inventory.AddItem(ID::COIN, price - 1);
    ASSERT_TRUE(h.ui.Click(Row(1) + "/SkipPay"));
    EXPECT_EQ(inventory.GetItemCount(ID::COIN), price - 1);
    EXPECT_FALSE(MissionAt(1)->IsComplete());
    EXPECT_EQ(offer->opens, 1);
    EXPECT_EQ(offer->payment, ID::COIN);
    EXPECT_EQ(offer->price, price);
    // Progress changes while the offer is open, so the row can show it below only if closing the
    // offer made it read the mission again. The percent is truncated, so this needs a goal small
    // enough for one step to count: 1 of 200 would still read 0%.
    MissionAt(1)->UpdateState(1, UserTask::STATE_TYPE::ACTIVE);
    offer->Close(0);
    EXPECT_NE(*h.ui.PlainText(Row(1) + "/Percent"), "0%") << "the close refreshed the row";
    // Back to no progress, so that the completion checked further down can come only from the paid
    // skip.
    MissionAt(1)->UpdateState(0, UserTask::STATE_TYPE::ACTIVE);
    EXPECT_TRUE(h.Shown(Row(1) + "/SkipPay"));

    // Enough: paid, done, and the row shows its clear mark at once.
    inventory.AddItem(ID::COIN, 1);
    // The inventory now holds exactly the price, which must be enough and leave 0.
    ASSERT_TRUE(h.ui.Click(Row(1) + "/SkipPay"));
    EXPECT_EQ(inventory.GetItemCount(ID::COIN), 0);
    EXPECT_TRUE(MissionAt(1)->IsComplete());
    EXPECT_TRUE(h.Shown(Row(1) + "/Clear"));
    EXPECT_FALSE(h.Shown(Row(1) + "/SkipPay"));

    // By ad: nothing until the ad has been watched through.
    ASSERT_TRUE(h.ui.Click(Row(0) + "/SkipAd"));
    EXPECT_EQ(ads->rewardAsks, 1);
    EXPECT_FALSE(MissionAt(0)->IsComplete());
    ads->Answer(eRewardAdResult::FAIL);
    // Frames run after the failed answer so that a completion arriving late would be caught too.
    // The second press then shows that a failure leaves the button usable.
    h.Frames(2);
    EXPECT_FALSE(MissionAt(0)->IsComplete());
    ASSERT_TRUE(h.ui.Click(Row(0) + "/SkipAd"));
    ads->Answer(eRewardAdResult::SUCCESS);
    h.Frames(2);
    EXPECT_TRUE(MissionAt(0)->IsComplete());
    EXPECT_TRUE(h.Shown(Row(0) + "/Clear"));
}

TEST(LobbyWidgets, AnAdSkipAnsweredAfterTheRowIsGoneChangesOnlyTheMission)
{
    MainSceneHarness h;
    auto ads = std::make_shared<testsupport::HandAnsweredAds>();
    ScopedHook<IAdManager> scoped(ads);
    OpenQuests(h);
    ASSERT_TRUE(h.ui.Click(Row(0) + "/SkipAd"));
    // The screen goes while the ad plays (the row's object with it).
    Destroy(h.ui.Find(Row(0)));
    // Lets a frame pass with the row destroyed before the answer comes, so the ad's callback has
    // to manage without it.
    h.Frames(1);
    ads->Answer(eRewardAdResult::SUCCESS);
    h.Frames(2);
    // The mission belongs to the set and not to the row, so it outlives the row and can still be
    // completed.
    EXPECT_TRUE(MissionAt(0)->IsComplete());
}

TEST(LobbyWidgets, TheDailyWordColoursTheLettersFoundCountedInCharacters)
{
    struct Case {
        const char* word;
        int64_t found;
        const char* text;
    };
    // The count is held between 0 and the word's length: 8 colours all 5 letters and -3 colours
    // none. The tag pair stays even when it is empty. The Japanese word has 4 characters of three
    // bytes each in UTF-8, so counting 2 bytes would cut into the first one.
    const Case cases[] = {
        {"TABBY", 0, "<color=#FFD800></color>TABBY"},  {"TABBY", 2, "<color=#FFD800>TA</color>BBY"},
        {"TABBY", 5, "<color=#FFD800>TABBY</color>"},  {"TABBY", 8, "<color=#FFD800>TABBY</color>"},
        {"TABBY", -3, "<color=#FFD800></color>TABBY"}, {"ねこじた", 2, "<color=#FFD800>ねこ</color>じた"},
        {"", 3, "<color=#FFD800></color>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CurrentDailyMissionInfo::ColouredWord(c.word, c.found), c.text) << c.word << " " << c.found;
}

TEST(LobbyWidgets, TheTimeLeftShowsTheHoursOfTheDayMinutesAndSecondsAndNeverANegativeTime)
{
    using engine::TimeSpan;
    // The span is 26 hours, 3 minutes and 4 seconds; the whole day is dropped and the hours read
    // 02, not 26.
    const TimeSpan dayAndABit = TimeSpan::FromDays(1) + TimeSpan::FromHours(2) + TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(4);
    EXPECT_EQ(CurrentDailyMissionInfo::RemainTime(dayAndABit), "02:03:04");
    EXPECT_EQ(CurrentDailyMissionInfo::RemainTime(TimeSpan::FromSeconds(59)), "00:00:59");
    EXPECT_EQ(CurrentDailyMissionInfo::RemainTime({}), "00:00:00");
    EXPECT_EQ(CurrentDailyMissionInfo::RemainTime(-TimeSpan::FromMinutes(5)), "00:00:00");

    MainSceneHarness h;
    OpenQuests(h);
    const std::string shown = *h.ui.PlainText(std::string(kQuests) + "/DailyWord/Time");
    // The time shown depends on the clock, so only its form is checked. Searching backwards from
    // position 0 can match only at the start, and the length must be 12 for the label plus 8 for
    // the time.
    EXPECT_EQ(shown.rfind("Time left : ", 0), 0u) << shown;
    EXPECT_EQ(shown.size(), std::string("Time left : 00:00:00").size());
}

TEST(LobbyWidgets, TheFiveDayStripTicksTheDaysBeforeTodayAndTodayOnceTheWordIsDone)
{
    struct Case {
        int day;
        bool success;
        std::vector<bool> ticks;
    };
    // `ticks` starts at day 1. On day 3 the first two are ticked, and the third joins them once
    // the word is done. A stored 9 reads as day 5 with the word open, which gives four ticks.
    const Case cases[] = {
        {1, false, {false, false, false, false, false}}, {3, false, {true, true, false, false, false}},
        {3, true, {true, true, true, false, false}},     {5, true, {true, true, true, true, true}},
        // A stored day outside 1..5 reads inside it.
        {9, false, {true, true, true, true, false}},
    };
    for (const Case& c : cases) {
        MainSceneHarness::Options o;
        // The strip's values have to be stored before the scene reads them, so they go in through
        // the harness's callback. It captures the case by copy and does not depend on the loop
        // variable.
        o.afterReset = [c] {
            engine::KeyValueStore::Main().SetString(PlayerPrefsKey::DAILY_MISSION_DAY_COUNT, std::to_string(c.day));
            engine::KeyValueStore::Main().SetString(PlayerPrefsKey::CURRENT_DAILY_MISSION_SUCCESS, c.success ? "1" : "0");
        };
        MainSceneHarness h(o);
        OpenQuests(h);
        // Only the upper bound is needed here, because no case stores a day below 1.
        const int today = std::min(c.day, 5);
        for (int day = 1; day <= 5; ++day) {
            const std::string cell = std::string(kQuests) + "/DailyWord/Days/Day" + std::to_string(day);
            EXPECT_EQ(h.Shown(cell + "/Check"), c.ticks[static_cast<size_t>(day - 1)]) << c.day << " day " << day;
            const engine::Color background = *h.ui.Color(cell);
            EXPECT_EQ(background, day == today ? DailyRewardItem::COLOR_BACKGROUND_TODAY : DailyRewardItem::COLOR_BACKGROUND_OTHER)
                << c.day << " day " << day;
            EXPECT_EQ(*h.ui.PlainText(cell + "/Day"), "Day " + std::to_string(day));
            EXPECT_FALSE((*h.ui.Sprite(cell + "/Icon")).empty());
        }
    }
}

TEST(LobbyWidgets, AnUnknownRewardItemShowsNoIcon)
{
    MainSceneHarness h;
    OpenQuests(h);
    auto* cell = h.ui.Find(std::string(kQuests) + "/DailyWord/Days/Day2")->GetComponent<DailyRewardItem>();
    DailyMissionRewardData bad;
    bad.RewardItemID = "GOLDEN_SNAIL";
    bad.RewardItemCount = 4;
    cell->SetData(2, &bad, 1, false);
    // Passes when the icon is hidden or has no sprite; only a visible icon with a sprite fails.
    EXPECT_FALSE(*h.ui.Shown(std::string(kQuests) + "/DailyWord/Days/Day2/Icon") &&
                 !(*h.ui.Sprite(std::string(kQuests) + "/DailyWord/Days/Day2/Icon")).empty());
    EXPECT_EQ(*h.ui.PlainText(std::string(kQuests) + "/DailyWord/Days/Day2/Count"), "x4");
    // Days past the fifth are left as they are.
    cell->SetData(6, &bad, 1, true);
    // The cell was day 2 before the call with 6, so an unchanged label shows that the call was
    // ignored.
    EXPECT_EQ(*h.ui.PlainText(std::string(kQuests) + "/DailyWord/Days/Day2/Day"), "Day 2");
}

TEST(LobbyWidgets, TheMenuPressedTwiceInItsMovementGoesBackTheWayItCame)
{
    for (double step : {1.0 / 30.0, 1.0 / 60.0, 1.0 / 144.0}) {
        MainSceneHarness::Options o;
        o.frameSeconds = step;
        MainSceneHarness h(o);
        auto* menu = h.ui.Find("LobbyUI/Lobby/Main/Menu")->GetComponent<Menu>();
        // Looks up the rect at each call, so the height is the one of the moment and not a stored
        // copy.
        auto height = [&] { return engine::RectTransform::Of(menu->i_rtfmExpand->transform())->rect().height; };
        EXPECT_EQ(height(), menu->i_fShrinkSize);
        ASSERT_TRUE(h.ui.Click("LobbyUI/Lobby/Main/Menu/Button"));
        // Must be longer than the menu's i_fTargetTime, or the height would be read before the
        // movement ends.
        h.Advance(1.0);
        EXPECT_FLOAT_EQ(height(), menu->i_fExpandSize) << step;
        EXPECT_TRUE(h.ui.Click("LobbyUI/Lobby/Main/Menu/Fold/Items/Guide")) << "the unfolded menu's items can be pressed";
        ASSERT_TRUE(h.ui.PressBack());
        // Back on the panel, the menu is folded again.
        EXPECT_FLOAT_EQ(height(), menu->i_fShrinkSize) << step;
        // No time has been advanced since the back press, so the fold has to be immediate and not
        // animated.
        EXPECT_FALSE(menu->m_bExpand);
        // Half way out, pressed again: back to folded, taking as long as it had run.
        menu->OnClick();
        h.Advance(menu->i_fTargetTime * 0.5);
        const float halfway = height();
        EXPECT_GT(halfway, menu->i_fShrinkSize);
        EXPECT_LT(halfway, menu->i_fExpandSize);
        menu->OnClick();
        // Turning round leaves as much time as had already run, here half. Time moves in whole
        // frames, so the value may be off by one: at 1/30 s the tolerance is about 0.033 s.
        EXPECT_NEAR(menu->m_fRemainTime, menu->i_fTargetTime * 0.5f, step + 1e-4);
        // The extra step covers that same frame, so the way back is surely finished.
        h.Advance(menu->i_fTargetTime * 0.5 + step);
        EXPECT_FLOAT_EQ(height(), menu->i_fShrinkSize) << step;
        EXPECT_FALSE(menu->m_bExpand);
        // Sizes outside the two are kept between them.
        menu->SetSize(menu->i_fExpandSize * 3);
        EXPECT_FLOAT_EQ(height(), menu->i_fExpandSize);
        menu->SetSize(-50);
        EXPECT_FLOAT_EQ(height(), menu->i_fShrinkSize);
    }
}
