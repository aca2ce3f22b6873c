/*
 * Checks DateTime's calendar arithmetic and its handling of local time. One test runs a table of
 * dates through the constructor and reads the parts back. The other installs a fake clock whose
 * offset changes, then checks that local times compare by the instant they stand for; the clock
 * has to be scoped in before Now() is read.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.hpp"

using namespace engine;

TEST(DateTime, CivilCalendarAndWeekdays)
{
    // Monday counts as 1 and Friday as 5. dayOfYear starts at 1, so 29 February 2000 is 31 + 29 =
    // 60.
    struct Case {
        int y, m, d, weekday, dayOfYear;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 1},          // a Monday
        {1970, 1, 1, 4, 1},       // a Thursday
        {2000, 2, 29, 2, 60},     // leap day, a Tuesday
        {2026, 12, 25, 5, 359},   // a Friday
        {9999, 12, 31, 5, 365},
    };
    for (const Case& k : cases) {
        DateTime t(k.y, k.m, k.d, 13, 14, 15, DateTimeKind::Utc);
        EXPECT_EQ(t.Year(), k.y);
        EXPECT_EQ(t.Month(), k.m);
        EXPECT_EQ(t.Day(), k.d);
        EXPECT_EQ(t.Hour(), 13);
        EXPECT_EQ(t.Second(), 15);
        EXPECT_EQ(t.DayOfWeek(), k.weekday) << k.y;
        EXPECT_EQ(t.DayOfYear(), k.dayOfYear) << k.y;
    }
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 0).Ticks(), Clock::UnixEpochTicks);
    EXPECT_FALSE(DateTime::IsValidDate(2023, 2, 29));
    EXPECT_EQ(DateTime::MinValue().AddDays(-3).Ticks(), 0); // clamps, never wraps
}

TEST(DateTime, LocalTimesCompareAsInstantsAcrossADaylightChange)
{
    // A zone at +1 h that moves to +2 h at 2026-03-29 01:00 UTC.
    auto clock = std::make_shared<FakeClock>(DateTime(2026, 3, 29, 0, 30, 0, DateTimeKind::Utc).Ticks());
    const int64_t change = DateTime(2026, 3, 29, 1, 0, 0, DateTimeKind::Utc).Ticks();
    // The rule is given UTC ticks: 00:30 UTC lies before the change and gets one hour, 01:30 UTC
    // gets two.
    clock->SetOffsetRule([change](int64_t utc) { return (utc < change ? 1 : 2) * Clock::TicksPerHour; });
    ScopedClock scoped(clock);

    DateTime before = DateTime::Now(); // 01:30 local
    EXPECT_EQ(before.Hour(), 1);
    clock->AdvanceSeconds(3600);
    DateTime after = DateTime::Now(); // 03:30 local: the wall clock jumped
    EXPECT_EQ(after.Hour(), 3);
    EXPECT_DOUBLE_EQ((after - before).TotalHours(), 1.0); // an hour passed, not two
    EXPECT_TRUE(before < after);
    EXPECT_EQ(after.ToUniversalTime().Hour(), 1);
    // Equality ignores the kind: 03:30 local and 01:30 UTC are one instant.
    EXPECT_TRUE(after == after.ToUniversalTime());
}
