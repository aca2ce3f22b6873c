/*
 * Drives the daily word mission and the weekly event with a settable clock and a key-value store,
 * then checks the managers' answers and the strings they stored. A test sets the clock and the
 * stored values before it creates a manager, because a new manager takes its state from both. Time
 * passes by setting the clock again, and the next call that checks the expiry rolls the day or
 * week over. Daily boundaries are UTC instants, while weekly ones are 04:00 on the local wall
 * clock. The managers are singletons, so a test that needs a fresh start destroys the instance
 * itself.
 */
#include <gtest/gtest.h>

#include "ProgressFixture.hpp"
#include "data/progress/DailyMissionRewardLoader.hpp"
#include "data/prefs/DateTimeManager.hpp"
#include "data/prefs/PlayerPrefsDateTime.hpp"
#include "engine/core/Log.hpp"

using namespace zib;
using namespace zib::test;

namespace {

using Id = ITEM_PREDEFINED_ID;

// Expected letters and counts below follow from these lengths: KITTEN has 6 letters, MEOW and PAWS
// have 4, so a stored count of 4 fills word 2.
constexpr std::string_view kWords = "ID,Text\n1,KITTEN\n2,MEOW\n3,PAWS\n";
// The ID is the day of the streak. Day 5 pays another item than days 1 to 4, so the tests can tell
// the capped reward from the coin rewards.
constexpr std::string_view kRewards =
    "ID,RewardItemID,RewardItemCount\n1,COIN,100\n2,COIN,200\n3,COIN,300\n4,COIN,400\n5,PEANUT,5\n";

class DailyTest : public ProgressTest {
protected:
    static DailyMissionDataManager& Daily() { return DailyMissionDataManager::Instance(); }
    // Loads the tables as start-up does: the words, then the rewards.
    static void Load(std::string_view words = kWords, std::string_view rewards = kRewards)
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(Daily().SetData(words));
        ASSERT_TRUE(DailyMissionRewardLoader().SetData(rewards));
    }
    static void CompleteWord()
    {
        // The length is read once, so the number of pickups stays fixed whatever a pickup does to
        // the mission.
        const size_t letters = Daily().CurrentMissionWord().size();
        for (size_t i = 0; i < letters; ++i)
            Daily().ObtainOneLetter();
    }
    // Stores a word and streak, then reads them back as a start-up would.
    void StoreState(int32_t wordId, int32_t day, int32_t letters, int32_t success)
    {
        Store().SetString("DailyMissionID", StrCat(wordId));
        Store().SetString("DailyMissionDayCount", StrCat(day));
        Store().SetString("ObtainLetterCount", StrCat(letters));
        Store().SetString("CurrentDailyMissionSuccess", StrCat(success));
        // The keys are written before the instance goes, because Load creates the new one that
        // reads them. The expiry key is left alone: one stored earlier survives, and without one
        // the manager works the expiry out from the clock.
        DailyMissionDataManager::DestroyInstance();
        Load();
    }
};

DateTime Utc(int y, int mo, int d, int h, int mi = 0) { return DateTime(y, mo, d, h, mi, 0, DateTimeKind::Utc); }
DateTime Local(int y, int mo, int d, int h, int mi = 0) { return DateTime(y, mo, d, h, mi, 0, DateTimeKind::Local); }

} // namespace

TEST_F(DailyTest, TheMissionDayEndsAt0400Utc)
{
    struct Case {
        int hour, minute;
        int offsetMinutes;
        DateTime expiry;
    };
    // Hours and minutes are UTC, and the offset must not change the result. 04:00 itself still
    // belongs to the ending day; a minute later the expiry is the 14th. At -05:00, 23:30 UTC is
    // 18:30 local on the 13th, and the answer is the same as without an offset.
    const Case cases[] = {
        {3, 59, 0, Utc(2024, 3, 13, 4)},     {4, 0, 0, Utc(2024, 3, 13, 4)},
        {4, 1, 0, Utc(2024, 3, 14, 4)},      {3, 59, 9 * 60, Utc(2024, 3, 13, 4)},
        {4, 1, 9 * 60, Utc(2024, 3, 14, 4)}, {23, 30, -5 * 60, Utc(2024, 3, 14, 4)},
    };
    for (const Case& c : cases) {
        clock->SetOffsetMinutes(c.offsetMinutes);
        SetUtc(2024, 3, 13, c.hour, c.minute);
        const DateTime next = DailyMissionDataManager::NextExpireDateTime();
        EXPECT_EQ(next.InstantTicks(), c.expiry.InstantTicks()) << c.hour << ":" << c.minute << " at " << c.offsetMinutes;
    }
}

TEST_F(DailyTest, TheStreakAcrossTheDayBoundary)
{
    // The word of the day expiring on 2024-03-13 04:00 UTC, on day 3.
    struct Case {
        const char* what;
        bool completed;
        DateTime opened;
        int offsetMinutes;
        int32_t day;
        bool newWord;
    };
    // The streak grows only if the word was completed and the next mission day was not missed. 20
    // hours after the expiry is 00:00 on the 14th, before the next expiry at 04:00, so day 3
    // becomes 4. 25 hours after is 05:00, past that expiry, so the streak restarts at 1.
    const Case cases[] = {
        {"03:59, still the same day", true, Utc(2024, 3, 13, 3, 59), 0, 3, false},
        {"04:00 exactly, still the same day", true, Utc(2024, 3, 13, 4, 0), 0, 3, false},
        {"04:01, completed: the next day", true, Utc(2024, 3, 13, 4, 1), 0, 4, true},
        {"04:01, not completed: back to day 1", false, Utc(2024, 3, 13, 4, 1), 0, 1, true},
        {"20 hours after the expiry", true, Utc(2024, 3, 14, 0, 0), 0, 4, true},
        {"25 hours after the expiry", true, Utc(2024, 3, 14, 5, 0), 0, 1, true},
        {"04:01 UTC seen from +09:00", true, Utc(2024, 3, 13, 4, 1), 9 * 60, 4, true},
        {"03:59 UTC seen from -07:00", true, Utc(2024, 3, 13, 3, 59), -7 * 60, 3, false},
    };
    for (const Case& c : cases) {
        clock->SetOffsetMinutes(c.offsetMinutes);
        // 10:00 on the 12th lies in the mission day that ends on the 13th at 04:00. The store is
        // emptied next, so the expiry is derived from this time and the clock has to be set first.
        SetUtc(2024, 3, 12, 10);
        Store().DeleteAll();
        StoreState(2, 3, c.completed ? 4 : 1, c.completed ? 1 : 0);
        ASSERT_EQ(Daily().CurrentMissionExpireDateTime().InstantTicks(), Utc(2024, 3, 13, 4).InstantTicks());
        int changes = 0;
        Connection counting = DailyMissionDataManager::OnChangeDailyMission.Subscribe([&] { ++changes; });
        clock->SetUtcNow(c.opened.Ticks());
        // This call checks the expiry itself and has to roll over before it picks the letter;
        // otherwise a finished old word would answer with an empty string instead of the new
        // word's first letter.
        const std::string letter = Daily().NextDailyMissionLetter();
        EXPECT_EQ(Daily().DayCount(), c.day) << c.what;
        EXPECT_EQ(changes, c.newWord ? 1 : 0) << c.what;
        if (c.newWord) {
            EXPECT_NE(Daily().CurrentMissionID(), 2) << c.what << ": a different word";
            EXPECT_EQ(Daily().ObtainLetterCount(), 0) << c.what;
            EXPECT_FALSE(Daily().CurrentMissionSuccess()) << c.what;
            EXPECT_EQ(letter, Daily().CurrentMissionWord().substr(0, 1)) << c.what;
            EXPECT_GT(Daily().CurrentMissionExpireDateTime(), DateTime::UtcNow()) << c.what;
        } else {
            EXPECT_EQ(letter, c.completed ? "" : "E") << c.what;
        }
    }
}

TEST_F(DailyTest, AWordCompletesOnItsLastLetterAndPaysOnce)
{
    StoreState(1, 2, 0, 0);
    ASSERT_EQ(Daily().CurrentMissionWord(), "KITTEN");
    LoadAchievements("Index,EventType,TargetItemIDList,ResetEventType,CompleteCountList,RewardItemID,RewardItemCountList\n"
                     "0,COMPLETE_DAILY_MISSION,,,10,PEANUT,1\n");
    int letters = 0, completions = 0;
    Connection a = DailyMissionDataManager::OnObtainOneLetter.Subscribe([&] { ++letters; });
    Connection b = DailyMissionDataManager::OnCompleteDailyMission.Subscribe([&](const DailyMissionRewardData& row) {
        ++completions;
        EXPECT_EQ(row.RewardItemCount, 200);
    });
    std::string spelled;
    // Seven rounds for six letters: in the last one the next letter is already empty, so the
    // spelled text stays KITTEN, and the extra pickup must neither raise an event nor pay again.
    for (int i = 0; i < 7; ++i) {
        spelled += Daily().NextDailyMissionLetter();
        Daily().ObtainOneLetter();
    }
    EXPECT_EQ(spelled, "KITTEN");
    EXPECT_EQ(letters, 6) << "the seventh pickup is ignored";
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Inv().GetItemCount(Id::COIN), 200) << "day 2's reward";
    EXPECT_TRUE(Daily().CurrentMissionSuccess());
    EXPECT_EQ(Daily().NextDailyMissionLetter(), "");
    EXPECT_EQ(AchievementManager::Instance().AllAchievementList()[0]->GetSubAchievement(0)->ProgressCount(), 1);
}

TEST_F(DailyTest, AStreakPastFiveDaysKeepsPayingDayFive)
{
    StoreState(1, 1, 0, 0);
    for (int day = 1; day <= 7; ++day) {
        EXPECT_EQ(Daily().DayCount(), std::min(day, 5)) << day;
        // The balance is taken afresh each day because PEANUT piles up: days 5, 6 and 7 add 5
        // each, 15 in all.
        const int64_t keys = Inv().GetItemCount(Id::PEANUT);
        CompleteWord();
        if (day >= 5) {
            EXPECT_EQ(Inv().GetItemCount(Id::PEANUT), keys + 5) << day;
        }
        // One hour past the manager's own expiry falls in the very next mission day, so each round
        // advances the streak by one without a gap.
        clock->SetUtcNow(Daily().CurrentMissionExpireDateTime().AddHours(1).InstantTicks());
        Daily().CheckExpire();
    }
    // Seven advances from day 1 would leave 8 if the stored number simply grew; 6 shows that it
    // stops one past the cap.
    EXPECT_EQ(Stored("DailyMissionDayCount"), "6") << "stored past five, read as five";
}

TEST_F(DailyTest, StoredValuesOutsideTheirRange)
{
    struct Case {
        const char* what;
        int32_t wordId, day, letters;
        int32_t wantDay;
        std::string wantNext;
    };
    // The day is pulled into 1 to 5 and a negative letter count reads as 0. With 9 letters stored,
    // the unfinished MEOW still offers its last letter, W: the success flag and not the count
    // marks a word as done, so it can still be finished.
    const Case cases[] = {
        {"day 0", 2, 0, 0, 1, "M"},
        {"a negative day", 2, -3, 0, 1, "M"},
        {"day 99", 2, 99, 0, 5, "M"},
        {"more letters than the word has", 2, 1, 9, 1, "W"},
        {"a negative letter count", 2, 1, -4, 1, "M"},
    };
    for (const Case& c : cases) {
        StoreState(c.wordId, c.day, c.letters, 0);
        EXPECT_EQ(Daily().DayCount(), c.wantDay) << c.what;
        EXPECT_EQ(Daily().NextDailyMissionLetter(), c.wantNext) << c.what;
    }
    // The word shrank under the stored count: the next pickup completes it.
    StoreState(2, 1, 9, 0);
    Daily().ObtainOneLetter();
    EXPECT_TRUE(Daily().CurrentMissionSuccess());
    // StoreState rewrites only the mission keys, so these 100 coins stay and the next block ends
    // at 200.
    EXPECT_EQ(Inv().GetItemCount(Id::COIN), 100);

    // At the 32-bit limit the next letter neither overflows nor pays twice.
    StoreState(2, 1, 2147483647, 0);
    EXPECT_EQ(Daily().ObtainLetterCount(), 4) << "read as the whole word";
    Daily().ObtainOneLetter();
    Daily().ObtainOneLetter();
    EXPECT_TRUE(Daily().CurrentMissionSuccess());
    EXPECT_EQ(Stored("ObtainLetterCount"), "4");
    EXPECT_EQ(Inv().GetItemCount(Id::COIN), 200) << "one more day-1 reward";
}

TEST_F(DailyTest, AnUnknownWordIdDrawsANewWord)
{
    // The capture has to exist before StoreState, since the unknown id is logged in there.
    LogCapture log;
    StoreState(42, 2, 3, 0);
    EXPECT_TRUE(log.Contains("not found daily mission data : 42"));
    EXPECT_NE(Daily().CurrentMissionID(), 42);
    EXPECT_FALSE(Daily().CurrentMissionWord().empty());
    // The 3 stored letters belonged to the lost word, so they must not count towards the new one.
    EXPECT_EQ(Daily().ObtainLetterCount(), 0);
    EXPECT_EQ(Stored("DailyMissionID"), StrCat(Daily().CurrentMissionID()));
    EXPECT_EQ(Daily().DayCount(), 2) << "the streak is not the word's";

    // With no words at all there is nothing to pick up, and nothing pays.
    DailyMissionDataManager::DestroyInstance();
    Load("ID,Text\n");
    EXPECT_EQ(Daily().NextDailyMissionLetter(), "");
    Daily().ObtainOneLetter();
    EXPECT_FALSE(Daily().CurrentMissionSuccess());
}

TEST_F(DailyTest, ANewWordDiffersAndOneWordDoesNotHang)
{
    StoreState(1, 1, 0, 0);
    // With three words, a uniform random draw that ignored the current one would pass all 20
    // rounds with a chance of only about 0.03 percent.
    for (int i = 0; i < 20; ++i) {
        const int32_t before = Daily().CurrentMissionID();
        clock->SetUtcNow(Daily().CurrentMissionExpireDateTime().AddMinutes(1).InstantTicks());
        Daily().CheckExpire();
        EXPECT_NE(Daily().CurrentMissionID(), before);
    }

    // Words that all share one id once made the draw loop for ever.
    for (std::string_view words : {"ID,Text\n1,KITTEN\n", "ID,Text\n1,KITTEN\n1,MEOW\n"}) {
        // The store is emptied before the new manager is created, so no word id from the earlier
        // rounds is read back. In both tables, leaving out id 1 would leave nothing to draw, so
        // the same id has to be accepted again.
        Store().DeleteAll();
        DailyMissionDataManager::DestroyInstance();
        Load(words);
        // One letter is picked up first, so that the 0 expected after the expiry proves a reset.
        Daily().ObtainOneLetter();
        clock->SetUtcNow(Daily().CurrentMissionExpireDateTime().AddMinutes(1).InstantTicks());
        Daily().CheckExpire();
        EXPECT_EQ(Daily().CurrentMissionID(), 1) << words;
        EXPECT_EQ(Daily().ObtainLetterCount(), 0) << words << ": the same word starts over";
    }
}

TEST_F(DailyTest, ACloudRestoredLocalExpiryIsTheSameInstant)
{
    clock->SetOffsetMinutes(9 * 60);
    SetUtc(2024, 3, 13, 1);
    // The snapshot brings the expiry as local time of the same instant.
    const DateTime localExpiry = Utc(2024, 3, 13, 4).ToLocalTime();
    ASSERT_EQ(localExpiry.Hour(), 13);
    // Written before StoreState, which leaves this key alone, so the new manager takes its expiry
    // from here and not from the clock.
    Store().SetString("CurrentDailyMissionExpireDateTime", StrCat(localExpiry.ToBinary()));
    StoreState(2, 3, 4, 1);
    EXPECT_EQ(Daily().CurrentMissionExpireDateTime().Kind(), DateTimeKind::Local);
    EXPECT_EQ(Daily().TimeSpanToExpire().TotalHours(), 3.0);
    SetUtc(2024, 3, 13, 3, 59);
    Daily().CheckExpire();
    EXPECT_EQ(Daily().CurrentMissionID(), 2) << "not yet at 03:59 UTC (12:59 local)";
    // Comparing the raw ticks of 13:00 local with 04:01 UTC would keep the old word for nine more
    // hours; the comparison has to be made on instants.
    SetUtc(2024, 3, 13, 4, 1);
    Daily().CheckExpire();
    EXPECT_NE(Daily().CurrentMissionID(), 2);
    EXPECT_EQ(Daily().DayCount(), 4);
}

TEST_F(DailyTest, TheRewardTableNamesItemsOnly)
{
    LogCapture log;
    ASSERT_TRUE(DailyMissionRewardLoader().SetData(kRewards));
    EXPECT_TRUE(log.Contains("Daily Challenge Reward Data Loaded : ID,RewardItemID"));
    // The error position counts from 1 and includes the header, so the second data row gives 3.
    // The valid row before it must not be kept either: new rows replace the old ones only if the
    // whole table is accepted.
    TableResult r = DailyMissionRewardLoader().SetData("ID,RewardItemID,RewardItemCount\n1,COIN,1\n2,Coins,5\n");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().line, 3);
    EXPECT_EQ(r.error().column, 2);
    EXPECT_EQ(Daily().DailyRewardArray().size(), 5u) << "a refused table leaves the rows as they were";
}

namespace {

class WeeklyTest : public ProgressTest {
protected:
    static WeeklyEventManager& Weekly() { return WeeklyEventManager::Instance(); }
    // The conversion uses the clock's offset, so an offset rule has to be set before this is
    // called.
    void SetLocal(const DateTime& local) { clock->SetUtcNow(local.ToUniversalTime().Ticks()); }
};

// Central Europe in 2024: +01:00, and +02:00 from 2024-03-31 01:00 UTC.
int64_t CentralEurope(int64_t utcTicks)
{
    // The rule is given UTC, where no hour is skipped or repeated. It holds only the spring
    // change, which is enough for the March and April dates below.
    return utcTicks >= DateTime(2024, 3, 31, 1, 0, 0, DateTimeKind::Utc).Ticks() ? 2 * Clock::TicksPerHour
                                                                                 : Clock::TicksPerHour;
}

} // namespace

TEST_F(WeeklyTest, TheWeekStartsOnMondayAt0400Local)
{
    struct Case {
        const char* what;
        DateTime localNow;
        DateTime start;
    };
    // The Sunday of the change is at +02:00 while its week began at +01:00. The start must still
    // read 04:00, so the way back to Monday is counted on the calendar and not in real hours.
    const Case cases[] = {
        {"Monday 03:00 belongs to the week before", Local(2024, 3, 11, 3), Local(2024, 3, 4, 4)},
        {"Monday 05:00", Local(2024, 3, 11, 5), Local(2024, 3, 11, 4)},
        {"Monday 04:00", Local(2024, 3, 11, 4), Local(2024, 3, 11, 4)},
        {"Tuesday 03:00", Local(2024, 3, 12, 3), Local(2024, 3, 11, 4)},
        {"Sunday 23:00", Local(2024, 3, 17, 23), Local(2024, 3, 11, 4)},
        {"after the spring change", Local(2024, 4, 1, 5), Local(2024, 4, 1, 4)},
        {"the Sunday of the change", Local(2024, 3, 31, 12), Local(2024, 3, 25, 4)},
    };
    clock->SetOffsetRule(CentralEurope);
    for (const Case& c : cases) {
        const DateTime start = DateTimeManager::ThisWeek_Base(c.localNow);
        EXPECT_EQ(start.Kind(), DateTimeKind::Local) << c.what;
        EXPECT_EQ(start.Ticks(), c.start.Ticks()) << c.what << ": " << start.ToIsoString();
    }
}

TEST_F(WeeklyTest, WeeksAreCountedOnTheWallClockAcrossADaylightChange)
{
    clock->SetOffsetRule(CentralEurope);
    SetLocal(Local(2024, 3, 27, 12)); // a Wednesday
    ASSERT_EQ(Weekly().WeeklyEventStartTime().Ticks(), Local(2024, 3, 25, 4).Ticks());
    EXPECT_EQ(Weekly().CurrentWeekNumber(), 0);
    EXPECT_EQ(Stored("WeeklyEventCurrentWeekNumber"), "0");

    // The week holds one hour less than seven days, yet ends at 04:00 on the wall.
    struct Case {
        DateTime local;
        int32_t week;
    };
    // From Monday 04:00 at +01:00 to the next Monday 04:00 at +02:00 only 167 real hours pass.
    // Dividing the elapsed time by 168 would still give week 0 there, where week 1 is expected.
    const Case cases[] = {
        {Local(2024, 3, 31, 23), 0}, {Local(2024, 4, 1, 3, 59), 0}, {Local(2024, 4, 1, 4, 0), 1},
        {Local(2024, 4, 8, 3, 0), 1}, {Local(2024, 4, 8, 4, 0), 2},
    };
    for (const Case& c : cases) {
        SetLocal(c.local);
        EXPECT_EQ(Weekly().CurrentWeekNumber_Realtime(), c.week) << c.local.ToIsoString();
    }
    // The clock goes back from week 2 to week 0, so reading the realtime number must not have
    // moved the manager on.
    SetLocal(Local(2024, 4, 1, 3, 59));
    EXPECT_EQ(Weekly().RemainTime(), TimeSpan::FromMinutes(1));

    // Sunday 00:00, before the clocks go forward: 28 hours on the wall, 27 real.
    SetLocal(Local(2024, 3, 31, 0));
    const TimeSpan left = Weekly().RemainTime();
    EXPECT_EQ(left, TimeSpan::FromHours(27));
    const int64_t end = clock->UtcNowTicks() + left.ticks;
    clock->SetUtcNow(end - 1);
    EXPECT_EQ(Weekly().CurrentWeekNumber_Realtime(), 0);
    clock->SetUtcNow(end);
    EXPECT_EQ(Weekly().CurrentWeekNumber_Realtime(), 1) << "the week changes as the time left runs out";
    EXPECT_EQ(Weekly().RemainTime(), TimeSpan::FromDays(7));
}

TEST_F(WeeklyTest, ANewWeekStartsTheCountsAfresh)
{
    SetLocal(Local(2024, 3, 11, 4)); // Monday 04:00
    // Creates the manager now, so that its start time is this Monday and not the later day of a
    // first use.
    Weekly();
    for (int i = 0; i < 4; ++i)
        Weekly().ObtainItem();
    EXPECT_EQ(Weekly().ObtainItemCount(), 4);
    SetLocal(Local(2024, 3, 14, 4)); // Thursday 04:00
    EXPECT_EQ(Weekly().RemainTime(), TimeSpan::FromDays(4));
    int changes = 0;
    Connection c = WeeklyEventManager::Event_OnChangeWeeklyEventWeekNumber.Subscribe([&] { ++changes; });
    EXPECT_EQ(Weekly().CurrentWeekNumber_WithExpireCheck(), 0);
    SetLocal(Local(2024, 3, 18, 3, 59));
    EXPECT_EQ(Weekly().CurrentWeekNumber_WithExpireCheck(), 0);
    SetLocal(Local(2024, 3, 18, 4));
    EXPECT_EQ(Weekly().CurrentWeekNumber_WithExpireCheck(), 1);
    // The call before has already rolled the week over, so a second check must not announce it
    // again.
    Weekly().CheckExpire();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Weekly().ObtainItemCount(), 0);
    EXPECT_EQ(Weekly().RaiseCount(), 0);
    EXPECT_EQ(Stored("WeeklyEventObtainItemCount"), "0");

    // The start time is set once: a later creation keeps counting from it.
    WeeklyEventManager::DestroyInstance();
    EXPECT_EQ(Weekly().WeeklyEventStartTime().Ticks(), Local(2024, 3, 11, 4).Ticks());
    EXPECT_EQ(Weekly().CurrentWeekNumber(), 1);
    // The subscription is on the class and outlives the destroyed instance, so a change wrongly
    // announced by the new manager or by SetData would be counted here.
    ASSERT_TRUE(Weekly().SetData(""));
    EXPECT_EQ(changes, 1);
}

TEST_F(WeeklyTest, TargetsGrowWithEachRaise)
{
    struct Case {
        int32_t raise, target, added, boxes;
    };
    // The target is the sum of the steps so far: for raise 2 it is 10 + 20 + 30 = 60. The boxes
    // add up in the same way, 1 + 2 + 3 = 6.
    const Case cases[] = {{0, 10, 10, 1}, {1, 30, 20, 3}, {2, 60, 30, 6}, {3, 100, 40, 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(WeeklyEventManager::GetTargetItemCount(c.raise), c.target) << c.raise;
        EXPECT_EQ(WeeklyEventManager::GetTargetItemCount_AddedByRaise(c.raise), c.added) << c.raise;
        EXPECT_EQ(WeeklyEventManager::GetRewardBoxCount(c.raise), c.boxes) << c.raise;
    }
    const int32_t top = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(WeeklyEventManager::GetTargetItemCount(top), top) << "saturates instead of overflowing";
    // Ten times the raise plus one is about -21 billion here, so the step stops at the lower
    // limit.
    EXPECT_EQ(WeeklyEventManager::GetTargetItemCount_AddedByRaise(std::numeric_limits<int32_t>::min()),
              std::numeric_limits<int32_t>::min());
}

TEST_F(WeeklyTest, TheHuntIsDoneAtItsTargetAndLaterPickupsAreIgnored)
{
    int completes = 0, pickups = 0;
    Connection a = Weekly().OnWeeklyEventComplete.Subscribe([&] { ++completes; });
    Connection b = WeeklyEventManager::Event_OnObtainWeeklyEventItem.Subscribe([&] { ++pickups; });
    for (int i = 0; i < 12; ++i)
        Weekly().ObtainItem();
    EXPECT_TRUE(Weekly().IsDone());
    EXPECT_EQ(Weekly().ObtainItemCount(), 10) << "items still on the track after the target count for nothing";
    EXPECT_EQ(pickups, 10);
    EXPECT_EQ(completes, 1);

    // The 10 items collected so far are kept: with the target at 30, 20 more finish it and the
    // last 5 of the 25 pickups are ignored.
    Weekly().Raise();
    EXPECT_FALSE(Weekly().IsDone());
    EXPECT_EQ(Weekly().TargetItemCount(), 30);
    for (int i = 0; i < 25; ++i)
        Weekly().ObtainItem();
    EXPECT_EQ(Weekly().ObtainItemCount(), 30);
    EXPECT_EQ(completes, 2);

    // A stored count past the target (an older build let it run on) still counts as done.
    Store().SetString("WeeklyEventObtainItemCount", "45");
    // 45 lies above the target of 30, so done has to mean at least the target, not exactly the
    // target. The stored count is not cut down to 30 either.
    ASSERT_TRUE(Weekly().SetData(""));
    EXPECT_TRUE(Weekly().IsDone());
    Weekly().ObtainItem();
    EXPECT_EQ(Weekly().ObtainItemCount(), 45);
}
