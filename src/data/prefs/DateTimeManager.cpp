/*
 * Works out week starts and time spans on local clock time.
 */
#include "data/prefs/DateTimeManager.hpp"

namespace zib {

DateTime DateTimeManager::ThisWeek_Base(const DateTime& now)
{
    const DateTime localNow = now.ToLocalTime();
    // DayOfWeek counts from Sunday; the week counts from Monday.
    int daysSinceMonday = (localNow.DayOfWeek() + 6) % 7;
    // Monday 03:00 goes back seven days, Monday 05:00 none, and Sunday six.
    if (daysSinceMonday == 0 && localNow.TimeOfDay() < TimeOfDay_Base())
        daysSinceMonday = 7;
    return localNow.Date().AddDays(-daysSinceMonday).Add(TimeOfDay_Base());
}

TimeSpan DateTimeManager::LocalWallClockSpan(const DateTime& from, const DateTime& to)
{
    // Across a spring clock change, Monday 04:00 to the next Monday 04:00 gives 168 hours, though
    // 167 pass.
    return {to.ToLocalTime().Ticks() - from.ToLocalTime().Ticks()};
}

} // namespace zib
