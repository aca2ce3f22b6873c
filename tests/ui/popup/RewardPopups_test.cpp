/*
 * Checks the reward and progress popups by opening them through their data events or directly,
 * moving time on with the harness, and comparing what they show with the managers behind them.
 * Much of it concerns repeated input: handlers are called twice with no frame between, and the
 * back stack, the callback or the payout must change only once. Each scene test builds its own
 * harness first, because the popups are found through the PopupManager instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/item/CharacterInventory.hpp"
#include "data/item/Inventory.hpp"
#include "data/progress/Achievement.hpp"
#include "data/progress/AchievementManager.hpp"
#include "data/progress/MissionManager.hpp"
#include "data/progress/MissionSet.hpp"
#include "data/progress/SubAchievement.hpp"
#include "data/progress/WeeklyEventManager.hpp"
#include "data/store/MysteryBoxManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiModelHolder.hpp"
#include "PopupTestSupport.hpp"
#include "support/MainSceneHarness.hpp"
#include "ui/frame/ConfirmPopup.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/ScreenFronts.hpp"
#include "ui/frame/UINode.hpp"
#include "ui/popup/AchievementItem.hpp"
#include "ui/popup/AchievementList.hpp"
#include "ui/popup/AwardReward.hpp"
#include "ui/popup/CurtainCall.hpp"
#include "ui/popup/MissionProgressBar.hpp"
#include "ui/popup/PopupScreens.hpp"
#include "ui/popup/WeeklyEvent.hpp"

using namespace zib;
using popuptest::AtStep;
using testsupport::MainSceneHarness;
using Names = std::vector<std::string>;

namespace {

constexpr const char* kCurtain = "PopupUI/Popups/CurtainCall";
constexpr const char* kAward = "PopupUI/Popups/AwardReward";
constexpr const char* kWeekly = "PopupUI/Popups/WeeklyEvent";

// Looked up at each call, so a test that builds a harness per loop pass gets the popup of the
// current one. The popup must exist, since the result is dereferenced.
CurtainCall& Curtain() { return *PopupManager::Find<CurtainCall>(PopupManager::Instance()->i_objCurtainCall); }
AwardReward& Award() { return *PopupManager::Find<AwardReward>(PopupManager::Instance()->i_objAwardReward); }

} // namespace

TEST(CurtainCall, ANewCostumeOpensWithItsNameAndModelAndARestoredOneOpensNothing)
{
    MainSceneHarness h;
    // Raises the event directly with its last argument true, the restored case, which must not
    // open the popup. AddCostume below takes the path of a newly gained costume.
    CharacterInventory::Event_OnObtainCostume.Raise(0, 2, true);
    EXPECT_FALSE(h.Shown(kCurtain));

    CharacterInventory::Instance().AddCostume(0, 1, true, false);
    ASSERT_TRUE(h.Shown(kCurtain));
    EXPECT_EQ(h.BackStack(), (Names{"Lobby", "CurtainCall"}));
    EXPECT_EQ(*h.ui.PlainText(std::string(kCurtain) + "/Unlock"), "New costume unlocked!");
    EXPECT_FALSE((*h.ui.PlainText(std::string(kCurtain) + "/NamePlate/Name")).empty());
    CurtainCall& curtain = Curtain();
    ASSERT_TRUE(curtain.m_objCharacterModel);
    // The holder has to display the very object that the popup keeps, not a second model.
    EXPECT_EQ(curtain.i_objCostume->GetComponent<engine::UiModelHolder>()->model(), curtain.m_objCharacterModel.get());
}

TEST(CurtainCall, TouchIsHeldOffForASecondThenATapAndTheBackKeyInOneFrameCloseItOnce)
{
    // The hold is measured in seconds, so it must come out the same at each frame length.
    for (double step : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
        MainSceneHarness h(AtStep(step));
        // Something under it on the stack that a second pop would take off.
        ConfirmPopup::Instance()->Open("", "under", nullptr, ConfirmPopup::BUTTON_TYPE::OK);
        CharacterInventory::Instance().AddCostume(0, 1, true, false);
        ASSERT_EQ(h.BackStack(), (Names{"Lobby", "ConfirmPopup", "CurtainCall"}));
        // Half a second is inside the hold. The tap and the back key both report success, yet the
        // popup has to stay open.
        h.Advance(0.5);
        ASSERT_TRUE(h.ui.TapAnywhere());
        ASSERT_TRUE(h.ui.PressBack());
        EXPECT_TRUE(h.Shown(kCurtain)) << step;

        h.Advance(0.6);
        // The popup lets go of its model when it closes, so the pointer is taken beforehand to
        // check afterwards where the object went. This also moves time to 0.5 + 0.6 = 1.1 s, past
        // the hold.
        GameObject* model = Curtain().m_objCharacterModel.get();
        ASSERT_NE(model, nullptr);
        // The tap and the back key land in the same frame.
        Curtain().Close();
        Curtain().OnClick_BackButton();
        EXPECT_FALSE(h.Shown(kCurtain)) << step;
        EXPECT_EQ(h.BackStack(), (Names{"Lobby", "ConfirmPopup"})) << step;
        EXPECT_FALSE(Curtain().m_objCharacterModel);
        // The old model must no longer hang under the costume node, where it would appear beside
        // the next one.
        EXPECT_NE(model->transform()->parent(), Curtain().i_objCostume->transform());
    }
}

TEST(AwardReward, ClosesItselfAfterFiveSecondsAndItsCallbackRunsOnceWhateverClosesIt)
{
    MainSceneHarness h;
    int closed = 0;
    // The second argument is the tier, counted from 0: 0 reads Bronze, as the awards test shows,
    // and 1 reads Silver. The callback adds to a local by reference, so a second run would show in
    // the count.
    Award().Open("Runner", 1, static_cast<int32_t>(ITEM_PREDEFINED_ID::PEANUT), 5, [&] { ++closed; });
    EXPECT_EQ(*h.ui.PlainText(std::string(kAward) + "/Panel/AwardType"), "Silver");
    EXPECT_EQ(*h.ui.PlainText(std::string(kAward) + "/Panel/Reward/RewardCount"), "x 5");
    h.Advance(4.9);
    EXPECT_TRUE(h.Shown(kAward));
    // 4.9 + 0.2 = 5.1 s, just past the five seconds, so the two checks enclose the moment of
    // closing.
    h.Advance(0.2);
    EXPECT_FALSE(h.Shown(kAward));
    EXPECT_EQ(closed, 1);

    Award().Open("Runner", 2, static_cast<int32_t>(ITEM_PREDEFINED_ID::PEANUT), 5, [&] { ++closed; });
    ASSERT_TRUE(h.ui.TapAnywhere());
    Award().OnClick_BackButton();
    // Longer than the popup's five seconds, so a timer left running after the tap would call back
    // again and make the count 3.
    h.Advance(6.0);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
}

namespace {

// An awards list on the lobby canvas, as the character screen's awards page holds it.
AchievementList& AwardsList(MainSceneHarness& h)
{
    // The page is switched off while the list is built and on again afterwards, so the list is
    // first shown when it is complete. The returned reference belongs to that page and lasts no
    // longer than it does.
    GameObject* page = UINode::Node(h.nodes.ui.lobbyCanvas, "AwardsTest", engine::UiRect::Stretched());
    page->SetActive(false);
    AchievementList* list = BuildAwardsList(page);
    page->SetActive(true);
    return *list;
}

std::shared_ptr<Achievement> FirstAchievement()
{
    // The list must not be empty. The awards test takes this achievement to be the one shown by
    // the first row.
    return AchievementManager::Instance().AllAchievementList().front();
}

// Completes tier `sub` of the award by feeding its event.
void CompleteTier(Achievement& a, int32_t sub)
{
    // Sets the tier's count to its full goal. The test calls the row's UpdateData afterwards,
    // before it reads or presses the row.
    SubAchievement* tier = a.GetSubAchievement(sub);
    tier->UpdateState(tier->CompleteCount(), UserTask::STATE_TYPE::COMPLETE);
}

} // namespace

TEST(Awards, ARowShowsItsTierCollectsOnlyAFinishedOneAndMovesWhereItBelongs)
{
    MainSceneHarness h;
    AchievementList& list = AwardsList(h);
    // With three or more rows, first and last are distinct places and the moves below can be told
    // apart.
    ASSERT_GE(list.m_aItemUI.size(), 3u);
    std::shared_ptr<Achievement> a = FirstAchievement();
    AchievementItem& row = *list.m_aItemUI[0];
    SubAchievement* tier0 = a->GetSubAchievement(0);
    // Two thirds of tier 0: truncated, not rounded.
    tier0->UpdateState(tier0->CompleteCount() * 2 / 3, UserTask::STATE_TYPE::ACTIVE);
    row.UpdateData();
    EXPECT_FALSE(row.i_btnCollect->interactable());
    // Repeats the row's arithmetic with the whole-number division first. For a goal of 11, 11 * 2
    // / 3 is 7, and 7 / 11 is 63.6 percent, which must read 63% and not 64%.
    const int64_t expectPercent = static_cast<int64_t>(static_cast<double>(tier0->CompleteCount() * 2 / 3) /
                                                       static_cast<double>(tier0->CompleteCount()) * 100.0);
    EXPECT_EQ(row.i_txtProgress->text(), std::to_string(expectPercent) + "%");
    // A click that reaches an unfinished tier (queued before it refreshed) pays nothing.
    const int64_t keys = Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::PEANUT);
    // Calls the handler directly, past the disabled button, so the handler itself has to check
    // that the tier is finished.
    row.OnClick_Reward();
    EXPECT_EQ(a->SubAchievementRewardProvidedCount(), 0);
    EXPECT_EQ(Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::PEANUT), keys);

    // Finished: the row moves first, its button on, "x" with tier 0's reward.
    row.transform()->SetAsLastSibling();
    CompleteTier(*a, 0);
    row.UpdateData();
    // The row was put last just before, so index 0 proves that UpdateData moved it.
    EXPECT_EQ(row.transform()->GetSiblingIndex(), 0);
    EXPECT_TRUE(row.i_btnCollect->interactable());
    EXPECT_EQ(row.i_txtKeyCount->text(), "x" + std::to_string(tier0->RewardCount()));
    EXPECT_EQ(row.i_txtName->color(), AchievementItem::kInProgressColor);
    // Two clicks in one frame pay once, and the award popup shows bronze.
    row.OnClick_Reward();
    // The first click has already taken the row on to tier 1, which is unfinished, so this one
    // finds nothing to collect.
    row.OnClick_Reward();
    EXPECT_EQ(a->SubAchievementRewardProvidedCount(), 1);
    EXPECT_TRUE(h.Shown(kAward));
    EXPECT_EQ(*h.ui.PlainText(std::string(kAward) + "/Panel/AwardType"), "Bronze");
    EXPECT_EQ(row.m_nCurrentSubDataIndex, 1);
    // Stars count collected tiers: star 0 is lit, while star 1 waits for tier 1.
    EXPECT_TRUE(row.i_imgStarOnIcon[0]->enabled());
    EXPECT_FALSE(row.i_imgStarOnIcon[1]->enabled());

    // Every tier collected: grey, no progress or reward, last, and still last on the next showing.
    for (int32_t sub = 1; sub < a->SubAchievementCount(); ++sub) {
        // Starts at 1 because tier 0 is already collected. Each pass finishes a tier, refreshes
        // the row so that it sees this, and collects; without the refresh the click could meet a
        // row still in its old state.
        CompleteTier(*a, sub);
        row.UpdateData();
        row.OnClick_Reward();
    }
    EXPECT_TRUE(row.IsAllComplete());
    EXPECT_EQ(row.i_txtName->color(), AchievementItem::kCompleteAllColor);
    EXPECT_FALSE(row.i_objProgress->activeSelf());
    EXPECT_FALSE(row.i_objReward->activeSelf());
    EXPECT_FALSE(row.i_btnCollect->interactable());
    const int last = row.transform()->parent()->childCount() - 1;
    EXPECT_EQ(row.transform()->GetSiblingIndex(), last);
    // Switching the list off and on shows it again, and a finished row must not return to the
    // front.
    list.gameObject()->SetActive(false);
    list.gameObject()->SetActive(true);
    EXPECT_EQ(row.transform()->GetSiblingIndex(), last);
}

TEST(WeeklyEvent, TheTimeTextFollowsTheDaysLeftAndTheHuntsState)
{
    struct Case {
        TimeSpan remain;
        bool done;
        const char* text;
    } cases[] = {
        {TimeSpan::FromHours(26), false, "Time: 1 days left"},
        {TimeSpan::FromSeconds(23 * 3600 + 59 * 60 + 59), false, "Time: 23:59:59"},
        {TimeSpan::FromSeconds(23 * 3600 + 59 * 60 + 59), true, "Next: 23:59:59"},
        {TimeSpan::FromDays(6.5), true, "Next: 6 days left"},
        {TimeSpan::FromSeconds(-30), false, "Time: 00:00:00"},
        {TimeSpan::FromSeconds(0), false, "Time: 00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WeeklyEvent::RemainTimeText(c.remain, c.done), c.text);
}

TEST(WeeklyEvent, AFinishedHuntsClaimPaysItsBoxesOnceAndRaisesTheTarget)
{
    MainSceneHarness h;
    WeeklyEventManager& weekly = WeeklyEventManager::Instance();
    auto* popup = PopupManager::Find<WeeklyEvent>(PopupManager::Instance()->i_objWeeklyEvent);
    popup->Open();
    EXPECT_FALSE(h.Shown(std::string(kWeekly) + "/Panel/Claim"));
    // Collects until the manager reports the hunt done, so the test does not depend on the size of
    // the target.
    while (!weekly.IsDone())
        weekly.ObtainItem();
    // The items went straight to the manager while the popup was open, so it is refreshed by hand
    // before its claim button is looked for.
    popup->Init();
    ASSERT_TRUE(h.Shown(std::string(kWeekly) + "/Panel/Claim"));
    EXPECT_TRUE(h.Shown(std::string(kWeekly) + "/Panel/Hunt/CheckMark"));
    EXPECT_EQ(*h.ui.PlainText(std::string(kWeekly) + "/Panel/Reward/RewardCount"), "x1");
    EXPECT_EQ((*h.ui.PlainText(std::string(kWeekly) + "/Panel/Time/RemainTime")).rfind("Next: ", 0), 0u);
    // Taken before the claim, so the check below measures what was added whatever the queue held:
    // one box, as the "x1" above promises.
    const int64_t boxes = MysteryBoxManager::Instance().QueuedCount();
    auto claim = h.ui.Click(std::string(kWeekly) + "/Panel/Claim");
    ASSERT_TRUE(claim) << claim;
    // A second claim in the same frame. The first has raised the target and the hunt is no longer
    // done, so no more boxes may be queued and the raise count stays at 1.
    popup->OnClick_Claim();
    EXPECT_EQ(MysteryBoxManager::Instance().QueuedCount(), boxes + 1);
    EXPECT_EQ(weekly.RaiseCount(), 1);
    EXPECT_FALSE(weekly.IsDone());
    EXPECT_FALSE(h.Shown(std::string(kWeekly) + "/Panel/Claim"));
    EXPECT_EQ(*h.ui.PlainText(std::string(kWeekly) + "/Panel/Reward/RewardCount"), "x3");
    EXPECT_EQ(*h.ui.PlainText(std::string(kWeekly) + "/Panel/Hunt/RaiseCount"), "Raise 1");
}

TEST(MissionProgressBar, ShowsTheSetsShareDoneAsAWholePercent)
{
    MainSceneHarness h;
    std::shared_ptr<MissionSet> set = MissionManager::Instance().CurrentMissionSet();
    ASSERT_TRUE(set);
    auto* popup = PopupManager::Find<IPopupFront>(PopupManager::Instance()->i_objMissionPopup);
    popup->Open();
    const std::string bar = "PopupUI/Popups/MissionPopup/Panel/MissionProgressBar";
    EXPECT_EQ(*h.ui.PlainText(bar + "/Progress"), "0% done");
    // Stops one short of the full set, so the set never becomes complete during the test.
    for (int i = 0; i + 1 < set->Count(); ++i) {
        set->ForceSkipMission(i);
        // Hides the popup's object directly, so that the next Open shows it again with the new
        // share.
        PopupManager::Instance()->i_objMissionPopup->SetActive(false);
        popup->Open();
        // The percent is cut to a whole number: with three missions, one done reads 33% and two
        // read 66%, while the bar keeps the exact fraction.
        const int64_t percent = static_cast<int64_t>(static_cast<double>(i + 1) / set->Count() * 100.0);
        EXPECT_EQ(*h.ui.PlainText(bar + "/Progress"), std::to_string(percent) + "% done") << i;
        EXPECT_FLOAT_EQ(*h.ui.Fill(bar + "/Fill"), static_cast<float>(i + 1) / static_cast<float>(set->Count()));
    }
}

TEST(LobbyPopups, TheCloseButtonOKAndTheBackKeyInOneFrameCloseAPopupOnceAndLeaveTheScreenUnderIt)
{
    struct Case {
        const char* name;
        // Names the manager's field and not the object in it, because each case builds a new
        // harness and with it other popup objects.
        engine::Ref<GameObject> PopupManager::*field;
        // Null for a popup whose OK button is not pressed in this test.
        const char* ok;
    };
    const Case cases[] = {
        {"MissionPopup", &PopupManager::i_objMissionPopup, "OK"},
        {"WeeklyEvent", &PopupManager::i_objWeeklyEvent, nullptr},
        {"DailyChallengePopup", &PopupManager::i_objDailyChallengePopup, "OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainSceneHarness h;
        PopupManager* popups = PopupManager::Instance();
        // Over the stage screen, whose quests page opens two of them.
        auto stages = h.ui.Click("LobbyUI/Lobby/Main/Stages");
        ASSERT_TRUE(stages) << stages;
        PopupManager::Find<IPopupFront>(popups->*(c.field))->Open();
        h.Advance(0.5);
        EXPECT_EQ(h.BackStack(), (Names{"Lobby", "StageUI", c.name}));
        const std::string panel = std::string("PopupUI/Popups/") + c.name + "/Panel/";
        // A tap on the close button, a second finger's tap on OK (and on the close button again) delivered in
        // the same frame, then the back key.
        auto close = h.ui.Click(panel + "Close");
        ASSERT_TRUE(close) << close;
        // Runs the button's handlers directly, past the harness's click, because the popup has
        // already closed by then and a late tap must still do nothing.
        h.ui.Find(panel + "Close")->GetComponent<engine::Button>()->onClick().Invoke();
        if (c.ok)
            h.ui.Find(panel + c.ok)->GetComponent<engine::Button>()->onClick().Invoke();
        // Two or three closing calls have been made by now, but only the popup's own entry may
        // have left the stack.
        EXPECT_EQ(h.BackStack(), (Names{"Lobby", "StageUI"}));
        EXPECT_TRUE(h.ui.PressBack());
        // The back key went to the stage screen under it, once.
        EXPECT_EQ(h.BackStack(), Names{"Lobby"});
        EXPECT_FALSE(h.Shown(std::string("PopupUI/Popups/") + c.name));
        // One more frame, to catch a close that was put off and would take the lobby's entry as
        // well.
        h.Frames(1);
        EXPECT_EQ(h.BackStack(), Names{"Lobby"});
    }
}
