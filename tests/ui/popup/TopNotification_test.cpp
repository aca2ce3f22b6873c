/*
 * Runs the banner queue at the top of the screen inside a whole main scene and checks order,
 * timing, letter rows and recovery. Events enter through TopNotificationManager or through the
 * data managers that feed it, the harness steps frames, and the tests read the panels' heights and
 * texts. Each test builds its own MainSceneHarness first, because Banners() needs the manager
 * instance which that scene provides. Durations are computed from the panels' own move and wait
 * times, so a changed timing does not break the expectations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/progress/DailyMissionDataManager.hpp"
#include "data/progress/WeeklyEventManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "PopupTestSupport.hpp"
#include "support/MainSceneHarness.hpp"
#include "ui/popup/CompleteDailyMission.hpp"
#include "ui/popup/CompleteWeeklyEvent.hpp"
#include "ui/popup/DailyMissionWord.hpp"
#include "ui/popup/ReceiveReward.hpp"
#include "ui/popup/MessageBox.hpp"
#include "ui/popup/TopNotificationManager.hpp"

using namespace zib;
using popuptest::AtStep;
using testsupport::MainSceneHarness;

namespace {

constexpr const char* kRoot = "TopUI/TopNotification";

TopNotificationManager& Banners()
{
    TopNotificationManager* manager = TopNotificationManager::Instance();
    EXPECT_NE(manager, nullptr);
    return *manager;
}

// Which panel is below its hidden place this frame ("" for none); two at once would be an overlap.
std::string Lowered(const TopNotificationManager& m)
{
    // A panel rests at i_fTop_Y and counts as lowered once it is more than half a unit below it,
    // which leaves room for rounding. Two lowered panels give a joined name such as
    // "MessageBox+ReceiveReward", which matches no expected entry.
    std::string shown;
    for (TopNotification* panel : std::initializer_list<TopNotification*>{
             m.i_objMessageBox.get(), m.i_objDailyMissionWord.get(), m.i_objCompleteWeeklyEvent.get(),
             m.i_objCompleteDailyMission.get(), m.i_objReceiveReward.get()}) {
        if (panel->Rect()->anchoredPosition().y < panel->i_fTop_Y - 0.5f)
            shown += (shown.empty() ? "" : "+") + panel->gameObject()->name();
    }
    return shown;
}

// The panels lowered over time, one entry per change.
std::vector<std::string> Timeline(MainSceneHarness& h, double seconds)
{
    std::vector<std::string> seen;
    // Looks once after every frame and drops repeats, so an "" entry between two names means at
    // least one frame with no panel lowered.
    const int frames = static_cast<int>(seconds / h.frameSeconds());
    for (int i = 0; i < frames; ++i) {
        h.Frames(1);
        const std::string now = Lowered(Banners());
        if (seen.empty() || seen.back() != now)
            seen.push_back(now);
    }
    return seen;
}

std::string Letters(const DailyMissionWord& word)
{
    // Obtained letters appear as themselves and the others as "_": CAT with its first and third
    // letters lit reads "C_T".
    std::string out;
    for (int32_t i = 0; i < word.LetterCount(); ++i) {
        const engine::Text* letter = word.LetterAt(i);
        const bool lit = letter->color() == DailyMissionWord::kObtained;
        out += lit ? letter->text() : "_";
    }
    return out;
}

} // namespace

TEST(TopNotification, EventsOfOneFramePlayInTheirOrderOneAtATimeAlsoWhilePaused)
{
    for (double step : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
        MainSceneHarness h(AtStep(step));
        TopNotificationManager& m = Banners();
        const TopNotification& message = *m.i_objMessageBox;
        const double cycle = 2.0 * message.i_fMoveTime + 2.0 * message.i_fWaitTime;
        // A paused run: banners run on unscaled time.
        engine::Time::SetTimeScale(0.0f);
        m.ShowMessageBox("first");
        WeeklyEventManager::Instance().OnWeeklyEventComplete.Raise();
        m.ShowReceivedReward(ITEM_PREDEFINED_ID::COIN, 50);
        EXPECT_TRUE(m.IsPlaying());
        // The first event started at once and left the queue, so two of the three still wait.
        EXPECT_EQ(m.QueuedCount(), 2u);
        EXPECT_EQ(*h.ui.PlainText(std::string(kRoot) + "/MessageBox/Message"), "first");

        // Half a second over three cycles covers the extra frames between slides, which weigh most
        // at the 1/30 step.
        const std::vector<std::string> seen = Timeline(h, 3 * cycle + 0.5);
        EXPECT_EQ(seen, (std::vector<std::string>{"MessageBox", "", "CompleteWeeklyEvent", "", "ReceiveReward", ""}))
            << "step " << step;
        EXPECT_TRUE(h.RunUntil([&] { return !m.IsPlaying(); }, 0.5)) << "step " << step;
        EXPECT_EQ(m.QueuedCount(), 0u);
        EXPECT_EQ(*h.ui.PlainText(std::string(kRoot) + "/ReceiveReward/Count"), "x50");
        // The scale is set by a static call and not on the harness, so each round puts it back by
        // hand.
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST(TopNotification, OneBannerTakesTwoSlidesAndTwoWaitsAndAnEmptyQueueStartsTheNextAtOnce)
{
    MainSceneHarness h;
    TopNotificationManager& m = Banners();
    const TopNotification& panel = *m.i_objMessageBox;
    const double cycle = 2.0 * panel.i_fMoveTime + 2.0 * panel.i_fWaitTime;
    m.ShowMessageBox("one");
    // Brackets the duration: still playing 0.1 s before the sum, and idle at most about 0.1 s
    // after it.
    h.Advance(cycle - 0.1);
    EXPECT_TRUE(m.IsPlaying());
    // Each slide starts on the frame after the one before it ended: a few frames over the sum.
    EXPECT_TRUE(h.RunUntil([&] { return !m.IsPlaying(); }, 0.2));
    // Idle: the next event plays in the same frame.
    m.ShowMessageBox("two");
    EXPECT_TRUE(m.IsPlaying());
    EXPECT_EQ(m.QueuedCount(), 0u);
    // The extra 0.1 s falls into the wait after the first slide, while the panel rests at its
    // lowest place.
    h.Advance(panel.i_fMoveTime + 0.1);
    EXPECT_NEAR(panel.Rect()->anchoredPosition().y, panel.i_fBottom_Y, 0.01f);
}

TEST(TopNotification, LetterBannersShowTheCountTheyHadAndANewWordRebuildsTheRow)
{
    MainSceneHarness h;
    TopNotificationManager& m = Banners();
    DailyMissionDataManager& daily = DailyMissionDataManager::Instance();
    const std::string word = daily.CurrentMissionWord();
    // With three letters or more, one is still dark after two are collected, and the size() - 2
    // below cannot wrap around.
    ASSERT_GE(word.size(), 3u);
    const double cycle = 2.0 * m.i_objMessageBox->i_fMoveTime + 2.0 * m.i_objMessageBox->i_fWaitTime;
    m.ShowMessageBox("busy");
    // Two letters collected while another banner plays: each banner keeps its own count.
    daily.ObtainOneLetter();
    daily.ObtainOneLetter();
    EXPECT_EQ(m.QueuedCount(), 2u);
    DailyMissionWord& panel = *m.i_objDailyMissionWord;
    // Both letter banners use the same panel, so the queue length tells them apart: one event
    // waits during the first and none during the second.
    auto playing = [&](int queued) {
        return [&m, &panel, queued] { return m.CurrentTopNotification() == &panel && m.QueuedCount() == size_t(queued); };
    };
    ASSERT_TRUE(h.RunUntil(playing(1), cycle + 0.5));
    EXPECT_EQ(Letters(panel), word.substr(0, 1) + std::string(word.size() - 1, '_'));
    h.Frames(1);
    ASSERT_TRUE(h.RunUntil(playing(0), cycle + 0.5));
    EXPECT_EQ(Letters(panel), word.substr(0, 2) + std::string(word.size() - 2, '_'));

    // A new word (the next day) rebuilds the row on its first banner.
    panel.ObtainOneLetter("PAW", 1);
    EXPECT_EQ(Letters(panel), "P__");
    EXPECT_EQ(panel.LetterCount(), 3);
}

TEST(TopNotification, ALetterPositionOutsideTheWordLightsNothing)
{
    MainSceneHarness h;
    DailyMissionWord& panel = *Banners().i_objDailyMissionWord;
    panel.ObtainOneLetter("CAT", 1);
    // Positions count from 1, so for a three-letter word 0 and 4 are the nearest ones outside.
    // INT32_MIN is the value from which subtracting one to get an index would overflow.
    for (int32_t count : {0, -1, 4, 1000, INT32_MIN, INT32_MAX}) {
        panel.ObtainOneLetter("CAT", count);
        EXPECT_EQ(Letters(panel), "C__") << count;
        EXPECT_EQ(panel.LetterCount(), 3);
    }
    // Letters of the same word add up: the first stays lit from the call before the loop, and
    // position 3 adds the T.
    panel.ObtainOneLetter("CAT", 3);
    EXPECT_EQ(Letters(panel), "C_T");
}

TEST(TopNotification, TheQueueGoesOnAfterTheTopCanvasWasOffMidBanner)
{
    MainSceneHarness h;
    TopNotificationManager& m = Banners();
    m.ShowMessageBox("cut short");
    m.ShowMessageBox("next");
    h.Advance(0.5);
    // Switching the object off ends the running banner for good. Switching it on again starts the
    // next queued one within the call, so no frame is stepped before the checks.
    m.gameObject()->SetActive(false);
    EXPECT_FALSE(m.IsPlaying());
    m.gameObject()->SetActive(true);
    EXPECT_TRUE(m.IsPlaying());
    EXPECT_EQ(*h.ui.PlainText(std::string(kRoot) + "/MessageBox/Message"), "next");
    // The second banner gets its full cycle, counted from the reactivation, after which nothing is
    // left to play.
    h.Advance(2.0 * m.i_objMessageBox->i_fMoveTime + 2.0 * m.i_objMessageBox->i_fWaitTime + 0.1);
    EXPECT_FALSE(m.IsPlaying());
}
