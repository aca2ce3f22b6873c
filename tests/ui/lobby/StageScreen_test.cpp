/*
 * Checks the stage screen: which entries can be played, how a press on one starts a run, how the
 * list scrolls to the next stage and how the screen closes. Most tests set the player's progress
 * first and then open the screen with OpenStages, so that the entries are drawn from it. Some call
 * the page's handlers directly, to pass entries that no press could deliver or to skip reopening
 * the screen. Progress, stars, the stage table and the track are singletons, and the tests use
 * them both to prepare a case and to read its result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/content/StageData.hpp"
#include "data/content/StageDataManager.hpp"
#include "data/item/StarInventory.hpp"
#include "data/prefs/PlayerPrefsLong.hpp"
#include "data/progress/MissionManager.hpp"
#include "data/progress/MissionSet.hpp"
#include "data/progress/MyInfo.hpp"
#include "engine/core/GameObject.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "support/MainSceneHarness.hpp"
#include "ui/frame/UIManager.hpp"
#include "ui/lobby/stage/Popup_Stage.hpp"
#include "ui/lobby/stage/StageScroll_Item.hpp"

using namespace zib;
using testsupport::MainSceneHarness;
using Names = std::vector<std::string>;

namespace {

constexpr const char* kStageUI = "LobbyUI/Lobby/StageUI";
constexpr const char* kList = "LobbyUI/Lobby/StageUI/Pages/Stages/List/Holder";
constexpr const char* kChallenge = "LobbyUI/Lobby/StageUI/Pages/Stages/Challenge";

// Entries are named by the number the player reads, which is the stage id plus one: Entry(3) is
// the tile of stage id 2.
std::string Entry(int stageNumber) { return std::string(kList) + "/Stage_" + std::to_string(stageNumber); }

// Expects the lobby's main panel to be uncovered. A failed ASSERT leaves only this function, so
// the calling test goes on and reports its own failures as well.
void OpenStages(MainSceneHarness& h)
{
    auto open = h.ui.Click("LobbyUI/Lobby/Main/Stages");
    ASSERT_TRUE(open) << open;
    // The entries refresh a frame after the page opens.
    h.Frames(2);
}

// Counts the lit star pictures that are really visible on the tile, from 0 to 3, and does not look
// at the stored stars.
int StarsShown(MainSceneHarness& h, int stageNumber)
{
    int shown = 0;
    for (int i = 0; i < 3; ++i)
        shown += h.Shown(Entry(stageNumber) + "/Stars/Star" + std::to_string(i) + "/On") ? 1 : 0;
    return shown;
}

} // namespace

TEST(StageScreen, EntriesUpToTheFirstUnclearedStageArePlayableAndShowTheirStars)
{
    MainSceneHarness h;
    // Three cleared stages are ids 0 to 2, numbers 1 to 3. Number 4 is then the next one and
    // playable, and number 5 is the first locked one.
    MyInfo::Instance().SetMyTopStage(3);
    // AddStar takes the stage id and not the number, so these three stars appear on entry 1.
    StarInventory::Instance().AddStar(0, 3);
    StarInventory::Instance().AddStar(1, 1);
    StarInventory::Instance().AddStar(2, 2);
    OpenStages(h);
    EXPECT_EQ(h.BackStack(), (Names{"Lobby", "StageUI"}));
    EXPECT_EQ(*h.ui.PlainText("LobbyUI/Lobby/StageUI/Pages/Stages/Ribbon/Title"), "Stages");
    struct Case {
        int number; // as the player reads it: stage id + 1
        bool playable;
        int stars;
    };
    const Case cases[] = {{1, true, 3}, {2, true, 1}, {3, true, 2}, {4, true, 0}, {5, false, 0}, {30, false, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(*h.ui.Interactable(Entry(c.number)), c.playable) << c.number;
        EXPECT_EQ(h.Shown(Entry(c.number) + "/Lock"), !c.playable) << c.number;
        EXPECT_EQ(StarsShown(h, c.number), c.stars) << c.number;
        EXPECT_EQ(*h.ui.PlainText(Entry(c.number) + "/Name"), std::to_string(c.number));
    }
    // Three different tiles: the next stage to play, a cleared stage and a locked one.
    EXPECT_EQ(*h.ui.Sprite(Entry(4)), "Sprite/UI/Lobby/StageTileNext");
    EXPECT_EQ(*h.ui.Sprite(Entry(1)), "Sprite/UI/Lobby/StageTile");
    EXPECT_EQ(*h.ui.Sprite(Entry(5)), "Sprite/UI/Lobby/StageTileLocked");
    // A locked entry is not interactable, so the click itself is refused.
    EXPECT_FALSE(h.ui.Click(Entry(5)));
}

TEST(StageScreen, MoreStarsThanAStageHasShowEveryStarAndCrashNothing)
{
    MainSceneHarness h;
    OpenStages(h);
    auto* entry = h.ui.Find(Entry(1))->GetComponent<StageScroll_Item>();
    ASSERT_TRUE(entry);
    // An entry with fewer star pictures than the stage's stars shows the pictures it has.
    entry->obj_img_stars_.resize(2);
    StarInventory::Instance().AddStar(0, 3);
    // Stage id 0 now has three stars while the entry lists two pictures. The update must stop at
    // the end of the list, which leaves Star2 unlit and the visible count at 2.
    entry->UpdateData();
    EXPECT_EQ(StarsShown(h, 1), 2);
}

TEST(StageScreen, TheChallengeEntryWaitsForTheTutorial)
{
    // The tutorial flag is an option of the harness, so each value needs a scene of its own. The
    // entry is visible in both and only its being pressable changes.
    for (bool done : {false, true}) {
        MainSceneHarness::Options o;
        o.tutorialDone = done;
        MainSceneHarness h(o);
        OpenStages(h);
        EXPECT_TRUE(h.Shown(kChallenge));
        EXPECT_EQ(*h.ui.Interactable(kChallenge), done);
    }
}

TEST(StageScreen, AStageEntryStartsThatStageAndTheChallengeEntryAChallengeRun)
{
    MainSceneHarness h;
    // With ids 0 and 1 cleared, entry 3 (id 2) is the furthest one that can be pressed.
    MyInfo::Instance().SetMyTopStage(2);
    OpenStages(h);
    auto third = h.ui.Click(Entry(3));
    ASSERT_TRUE(third) << third.reason;
    DynamicPlatform* track = DynamicPlatform::Instance();
    EXPECT_EQ(track->current_stageID_, 2);
    EXPECT_FALSE(track->is_challengeMode);
    EXPECT_EQ(h.BackStack().front(), "Running");
    EXPECT_FALSE(h.Shown("LobbyUI"));

    h.uiManager()->StartLobby();
    OpenStages(h);
    auto challenge = h.ui.Click(kChallenge);
    ASSERT_TRUE(challenge) << challenge;
    EXPECT_TRUE(track->is_challengeMode);
    EXPECT_EQ(track->current_stageID_, 2) << "a challenge leaves the stage number alone";
    // The stage run before it did not touch this counter: the challenge is the first to raise it,
    // and a count of 1 is a reported milestone.
    EXPECT_EQ(MyInfo::Instance().m_pplFirbase_ChallengeCnt->Value(), 1);
    EXPECT_EQ(h.analytics->Count("Challenge_1"), 1);
}

TEST(StageScreen, TheChallengeMilestonesAreReportedAtTheirCounts)
{
    MainSceneHarness h;
    PlayerPrefsLong& counter = *MyInfo::Instance().m_pplFirbase_ChallengeCnt;
    auto* page = h.ui.Find("LobbyUI/Lobby/StageUI/Pages/Stages")->GetComponent<Popup_Stage>();
    auto* challenge = h.ui.Find(kChallenge)->GetComponent<StageScroll_Item>();
    struct Case {
        int64_t count;
        bool reported;
    };
    // No single multiple explains the reported counts: 9 is among them, and 45 is reported while
    // 55 is not. The unreported cases stand between or beyond the milestones.
    const Case cases[] = {{1, true}, {9, true}, {10, true}, {11, false}, {19, false}, {20, true},
                          {24, false}, {25, true}, {45, true}, {50, true}, {51, false}, {55, false}};
    for (const Case& c : cases) {
        // The start raises the counter by one, so it is set one short: for the case 25 it starts
        // at 24 and the run makes it 25.
        counter.SetValue(c.count - 1);
        h.analytics->Clear();
        // The handler is called directly with the challenge entry, so the stage screen need not be
        // opened again for each count.
        page->OnButtonStartGame(challenge);
        EXPECT_EQ(h.analytics->Count("Challenge_" + std::to_string(c.count)), c.reported ? 1 : 0) << c.count;
        // Ends the run just started, so that the next case starts from the lobby too.
        h.uiManager()->StartLobby();
    }
}

TEST(StageScreen, AStageIdOutsideTheTableStartsNothing)
{
    MainSceneHarness h;
    OpenStages(h);
    // Closing the screen leaves the lobby alone on the stack, so a run started by a bad id would
    // show there at once. The page and its entries can still be found and called.
    ASSERT_TRUE(h.ui.PressBack());
    auto* page = h.ui.Find("LobbyUI/Lobby/StageUI/Pages/Stages")->GetComponent<Popup_Stage>();
    auto* entry = h.ui.Find(Entry(1))->GetComponent<StageScroll_Item>();
    const int32_t stages = StageDataManager::Instance().GetMaximumNumberOfStages();
    // Valid ids go from 0 to stages - 1, so these are the first id below the range, the first
    // above it and one far above.
    for (int32_t bad : {-1, stages, stages + 40}) {
        entry->stage_id_ = bad;
        page->OnButtonStartGame(entry);
        EXPECT_EQ(h.BackStack(), Names{"Lobby"}) << bad;
    }
    page->OnButtonStartGame(nullptr);
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
}

TEST(StageScreen, TheBackButtonAndTheBackKeyCloseTheWholeScreen)
{
    MainSceneHarness h;
    OpenStages(h);
    auto back = h.ui.Click(std::string(kStageUI) + "/Header/Back");
    ASSERT_TRUE(back) << back;
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
    EXPECT_FALSE(h.Shown(kStageUI));
    EXPECT_TRUE(h.Shown("LobbyUI/Lobby/Main"));

    OpenStages(h);
    auto* page = h.ui.Find("LobbyUI/Lobby/StageUI/Pages/Stages")->GetComponent<Popup_Stage>();
    // The page's own handler closes the whole screen like the header button above and the back key
    // below.
    page->OnButtonBackToHome();
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
    EXPECT_FALSE(h.Shown(kStageUI));

    OpenStages(h);
    ASSERT_TRUE(h.ui.PressBack());
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
}

TEST(StageScreen, TheScrollFormulaBringsTheRowOfTheFirstUnclearedStageIntoView)
{
    // Cells 200 x 220, spacing 20 x 30, padding 40 and 40, holder 680 wide, view 1000 high: three columns,
    // a row pitch of 250 and four rows in view.
    Popup_Stage::ScrollInput in;
    in.cellWidth = 200;
    in.cellHeight = 220;
    in.spacingX = 20;
    in.spacingY = 30;
    in.paddingTop = 40;
    in.paddingBottom = 40;
    in.holderWidth = 680;
    in.viewHeight = 1000;
    // Row = cleared / 3 in whole numbers, and each row lowers y by the pitch of 250 from the limit
    // of 765. Seven cleared is row 2: 765 - 500 = 265. Twenty-nine is row 9: 765 - 2250 = -1485,
    // which is held at -765.
    struct Case {
        float holderHeight;
        int64_t cleared;
        float y;
    };
    const Case cases[] = {
        {2550, 0, 765},   {2550, 7, 265},   {2550, 29, -765}, {2550, 1000, -765},
        // Five stages: shorter than the view, the limit goes negative (-235); the explicit clamp gives +235
        // and the scroll view keeps the short list in place.
        {550, 0, 235},    {550, 4, 235},
    };
    for (const Case& c : cases) {
        in.holderHeight = c.holderHeight;
        in.clearTopStage = c.cleared;
        EXPECT_FLOAT_EQ(Popup_Stage::ScrollY(in), c.y) << c.holderHeight << " " << c.cleared;
    }
    // No row pitch or no column pitch: nothing to scroll to.
    in.holderHeight = 2550;
    // Each special case changes its own copy, so the zeros set here do not reach the next one.
    Popup_Stage::ScrollInput flat = in;
    // The pitch is the cell plus its spacing, so both have to be zero; with the spacing left at 30
    // there would still be a pitch to divide by.
    flat.cellHeight = 0;
    flat.spacingY = 0;
    EXPECT_EQ(Popup_Stage::ScrollY(flat), 0.0f);
    Popup_Stage::ScrollInput thin = in;
    thin.cellWidth = 0;
    thin.spacingX = 0;
    EXPECT_EQ(Popup_Stage::ScrollY(thin), 0.0f);
    // Narrower than one column: every stage is row 0.
    Popup_Stage::ScrollInput narrow = in;
    narrow.holderWidth = 100;
    // Twenty cleared stages in three columns would be row 6 and y = 765 - 1500 = -735. The
    // expected 765 therefore proves that row 0 was used.
    narrow.clearTopStage = 20;
    EXPECT_FLOAT_EQ(Popup_Stage::ScrollY(narrow), 765);
}

TEST(StageScreen, OpeningTheScreenShowsTheNextStageAtEveryFrameStep)
{
    for (double step : {1.0 / 30.0, 1.0 / 60.0, 1.0 / 144.0}) {
        MainSceneHarness::Options o;
        o.frameSeconds = step;
        MainSceneHarness h(o);
        // The counts rise because the stored progress does not go down. They put the next stage at
        // number 1, 15 and 30, so the list is tried at its start, its middle and far down.
        for (int64_t cleared : {0, 14, 29}) {
            MyInfo::Instance().SetMyTopStage(cleared);
            OpenStages(h);
            h.Frames(2);
            // The next stage's tile is scrolled into view: a press where it is (not clipped by the list) plays it.
            auto next = h.ui.Click(Entry(static_cast<int>(cleared) + 1));
            ASSERT_TRUE(next) << step << " " << cleared << ": " << next;
            EXPECT_EQ(DynamicPlatform::Instance()->current_stageID_, cleared);
            h.uiManager()->StartLobby();
            h.Frames(1);
        }
    }
}

TEST(StageScreen, AnEmptyOrShortStageTableIsSafeFromTheStartButtonToTheScreen)
{
    MainSceneHarness h;
    StageDataManager& stages = StageDataManager::Instance();
    // A short table: two stages, the player past both.
    stages.DataClear();
    // Two rows with ids 0 and 1. Nine cleared stages lie beyond both, so the start button falls
    // back to the last id, 1.
    ASSERT_TRUE(stages.SetData("ID,STAGE,CLEAR_CONDITION_TYPE,CON_1,CON_2,CON_3\n0,1,DISTANCE,100,,\n1,2,DISTANCE,100,,\n"));
    MyInfo::Instance().SetMyTopStage(9);
    ASSERT_TRUE(h.ui.Click("LobbyUI/Lobby/Main/Start"));
    EXPECT_EQ(DynamicPlatform::Instance()->current_stageID_, 1);
    h.uiManager()->StartLobby();

    // No stages at all: the start button asks the run for stage 0 (which then declines to start), and the
    // stage screen shows the challenge alone.
    stages.DataClear();
    ASSERT_TRUE(h.ui.Click("LobbyUI/Lobby/Main/Start"));
    EXPECT_EQ(DynamicPlatform::Instance()->current_stageID_, 0);
    h.uiManager()->StartLobby();
    OpenStages(h);
    EXPECT_TRUE(h.ui.Find(kList)->children().size() <= 1u) << "only the hidden template";
    EXPECT_TRUE(h.Shown(kChallenge));
    EXPECT_EQ(h.BackStack(), (Names{"Lobby", "StageUI"}));
}

TEST(StageScreen, TheQuestPagesInfoAndRewardGaugeOpenTheDailyChallengeAndMissionSetPopups)
{
    MainSceneHarness h;
    OpenStages(h);
    auto quests = h.ui.Click(std::string(kStageUI) + "/TabBar/Quests");
    ASSERT_TRUE(quests) << quests;
    const std::string page = std::string(kStageUI) + "/Pages/Quests";
    struct Case {
        const char* button;
        const char* popup;
    };
    // Both popups open on top of the stage screen, and their OK button must take away only the
    // popup and leave the screen open.
    for (const Case& c : {Case{"DailyWord/Info", "DailyChallengePopup"}, Case{"Missions/Reward", "MissionPopup"}}) {
        SCOPED_TRACE(c.button);
        auto open = h.ui.Click(page + "/" + c.button);
        ASSERT_TRUE(open) << open;
        h.Frames(1);
        EXPECT_EQ(h.BackStack(), (Names{"Lobby", "StageUI", c.popup}));
        EXPECT_TRUE(h.Shown(std::string("PopupUI/Popups/") + c.popup));
        auto ok = h.ui.Click(std::string("PopupUI/Popups/") + c.popup + "/Panel/OK");
        ASSERT_TRUE(ok) << ok;
        EXPECT_EQ(h.BackStack(), (Names{"Lobby", "StageUI"}));
    }
    // The popup is closed by now, but its label keeps the text from when it was open, so it can
    // still be compared with the current mission set.
    EXPECT_EQ(*h.ui.PlainText("PopupUI/Popups/MissionPopup/Panel/RewardKey/Count"),
              std::to_string(MissionManager::Instance().CurrentMissionSet()->RewardKeyCount()));
}
