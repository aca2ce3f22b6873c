/*
 * Runs a collecting event that restarts with each new week counted from a stored start time.
 * Construction and SetData both load the stored values and then compare the stored week with the
 * clock. On a difference the raise count and item count return to zero. ObtainItem counts up to a
 * target, and Raise lifts that target, so collecting can go on. The target and the reward box
 * count both grow with triangular numbers of the raise count.
 */
#include "data/progress/WeeklyEventManager.hpp"

#include <algorithm>
#include <limits>

#include "data/prefs/DateTimeManager.hpp"
#include "data/constant/GameConstant.hpp"
#include "data/constant/PlayerPrefsKey.hpp"
#include "data/constant/PlayerPrefsValue.hpp"

namespace zib {

namespace {

constexpr int64_t kTicksPerWeek = 7 * Clock::TicksPerDay;

int32_t Saturate(int64_t v)
{
    // Clamping comes before the cast, which would otherwise drop the high bits and could turn a
    // huge count into a small or negative one.
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// (r + 1)(r + 2) / 2 in 64 bits, so no raise count overflows.
int64_t Triangle(int64_t r) { return (r + 1) * (r + 2) / 2; }

// n items per step of the target, at most the 32-bit limit.
int32_t TimesTarget(int64_t steps)
{
    int64_t items;
    // Triangle reaches about 2^61 at the highest raise count, so even a factor of 4 would overflow
    // 64 bits. The sign of steps then picks the limit, which relies on the constant being
    // positive.
    if (__builtin_mul_overflow(steps, int64_t{GameConstant::DEFAULT_WEEKLY_EVENT_TARGET_ITEM_COUNT}, &items))
        return steps > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    return Saturate(items);
}

} // namespace

Event<> WeeklyEventManager::Event_OnObtainWeeklyEventItem;
Event<> WeeklyEventManager::Event_OnChangeWeeklyEventWeekNumber;
Event<> WeeklyEventManager::Event_OnRaiseWeeklyEvent;

WeeklyEventManager::WeeklyEventManager()
{
    LoadStoredValues();
    CheckExpire();
}

TableResult WeeklyEventManager::SetData(std::string_view)
{
    // The table text is not used; a load just binds the stored values again and repeats the week
    // check.
    LoadStoredValues();
    CheckExpire();
    return TableResult::Ok();
}

void WeeklyEventManager::LoadStoredValues()
{
    using K = PlayerPrefsKey;
    using V = PlayerPrefsValue;
    m_ppdtWeeklyEventStartTime = PlayerPrefsDateTime::Create(K::WEEKLY_EVENT_START_TIME, DateTimeManager::ThisWeek_Base());
    m_ppnCurrentWeekNumber =
        PlayerPrefsInteger::Create(K::WEEKLY_EVENT_CURRENT_WEEK_NUMBER, V::DEFAULT_WEEKLY_EVENT_CURRENT_WEEK_NUMBER);
    m_ppnObtainItemCount =
        PlayerPrefsInteger::Create(K::WEEKLY_EVENT_OBTAIN_ITEM_COUNT, V::DEFAULT_WEEKLY_EVENT_OBTAIN_ITEM_COUNT);
    m_ppnRaiseCount = PlayerPrefsInteger::Create(K::WEEKLY_EVENT_RAISE_COUNT, V::DEFAULT_WEEKLY_EVENT_RAISE_COUNT);
}

int32_t WeeklyEventManager::CurrentWeekNumber_Realtime() const
{
    const TimeSpan elapsed = DateTimeManager::LocalWallClockSpan(m_ppdtWeeklyEventStartTime->Value(), DateTime::Now());
    // Whole weeks only: 13 days after the start is still week 1, and 14 days is week 2.
    return Saturate(elapsed.ticks / kTicksPerWeek);
}

void WeeklyEventManager::CheckExpire()
{
    const int32_t week = CurrentWeekNumber_Realtime();
    // Tests for a difference, not an increase, so a clock set back to an earlier week also
    // restarts the event.
    if (m_ppnCurrentWeekNumber->Value() == week)
        return;
    m_ppnRaiseCount->SetValue(0);
    m_ppnObtainItemCount->SetValue(0);
    m_ppnCurrentWeekNumber->SetValue(week);
    // Raised last, so listeners find the new week with zeroed counts, and a CheckExpire called
    // from a listener returns at once.
    Event_OnChangeWeeklyEventWeekNumber.Raise();
}

int32_t WeeklyEventManager::CurrentWeekNumber_WithExpireCheck()
{
    CheckExpire();
    return CurrentWeekNumber();
}

bool WeeklyEventManager::IsDone() const { return ObtainItemCount() >= TargetItemCount(); }

void WeeklyEventManager::ObtainItem()
{
    if (IsDone())
        return;
    m_ppnObtainItemCount->SetValue(ObtainItemCount() + 1);
    Event_OnObtainWeeklyEventItem.Raise();
    // The guard at the top stops counting once the target is met, so completion is announced only
    // by the item that reaches it.
    if (IsDone())
        OnWeeklyEventComplete.Raise();
}

void WeeklyEventManager::Raise()
{
    if (RaiseCount() == std::numeric_limits<int32_t>::max())
        return;
    m_ppnRaiseCount->SetValue(RaiseCount() + 1);
    Event_OnRaiseWeeklyEvent.Raise();
}

int32_t WeeklyEventManager::GetTargetItemCount(int32_t raiseCount)
{
    // Raise counts 0, 1 and 2 give 1, 3 and 6 times the base item count.
    return TimesTarget(Triangle(raiseCount));
}

int32_t WeeklyEventManager::GetTargetItemCount_AddedByRaise(int32_t raiseCount)
{
    // The step from the previous target: raise count 2 gives 6 - 3 = 3 times the base. Raise count
    // 0 works too, as Triangle(-1) is 0. Widening before the subtraction avoids 32-bit overflow.
    return TimesTarget(Triangle(raiseCount) - Triangle(int64_t{raiseCount} - 1));
}

int32_t WeeklyEventManager::GetRewardBoxCount(int32_t raiseCount) { return Saturate(Triangle(raiseCount)); }

TimeSpan WeeklyEventManager::RemainTime() const
{
    const DateTime start = m_ppdtWeeklyEventStartTime->Value().ToLocalTime();
    const DateTime now = DateTime::Now();
    const int64_t days = DateTimeManager::LocalWallClockSpan(start, now).ticks / Clock::TicksPerDay;
    // Rounds up to the next full week from the start: on day 9 this is 9 - 2 + 7 = 14, and on day
    // 14 it is already 21.
    const DateTime end = start.AddTicks((days - days % 7 + 7) * Clock::TicksPerDay);
    // The end is a wall-clock time; what is left is real time, so across a
    // daylight change the count still reaches 0 when the week number changes.
    return end - now;
}

} // namespace zib
