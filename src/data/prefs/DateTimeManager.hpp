#pragma once

#include "engine/core/DateTime.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The day boundary of the time-bound features: a mission day ends at 04:00
// UTC, a hunt week starts on Monday at 04:00 local time.
class DateTimeManager {
public:
    static constexpr int BASE_HOUR = 4;
    static TimeSpan TimeOfDay_Base() { return TimeSpan::FromHours(BASE_HOUR); }

    // The Monday 04:00 (local) that began the week of localNow; a Monday
    // before 04:00 still belongs to the previous week.
    static DateTime ThisWeek_Base(const DateTime& localNow);
    static DateTime ThisWeek_Base() { return ThisWeek_Base(DateTime::Now()); }

    // Wall-clock difference between two local times: a week of the hunt is
    // seven days on the calendar even across a daylight-saving change.
    static TimeSpan LocalWallClockSpan(const DateTime& from, const DateTime& to);
};

} // namespace zib
