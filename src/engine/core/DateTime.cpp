/*
 * Converts ticks to and from calendar dates, UTC and local time, ISO text and the 64-bit stored
 * form. The calendar fields go through Civil, which turns ticks into whole days and shifts them to
 * the 1970-based helpers. Zone conversions, ToBinary and FromBinary ask the current Clock for the
 * offset of local dates, so their results depend on the clock installed at that moment. Arithmetic
 * clamps to the calendar's range, while the two readers return nothing for input they cannot
 * accept.
 */
#include "engine/core/DateTime.hpp"

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Days from 1970-01-01, after H. Hinnant's civil calendar algorithms.
int64_t DaysFromCivil1970(int64_t y, unsigned m, unsigned d)
{
    // January and February count as the end of the previous year, which puts the leap day last.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Taking off 399 first makes negative years round down:
    // -1 falls in era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Months count from March as 0, and the fraction gives the days before each one: 1 April has
    // month 1, (153 + 2) / 5 = 31, so doy is 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-01-01 counted from 0000-03-01.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays1970(int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing, so a leap day stays in its own year: doe 1460 gives
    // 1459 / 365 = 3, where a plain division would give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverse of the month formula above: doy 31 gives 157 / 153 = 1, which is April, and then day
    // 31 - 31 + 1 = 1.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(y + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

constexpr int64_t kDays0001To1970 = 719162;

int64_t ClampTicks(int64_t t)
{
    if (t < 0)
        return 0;
    if (t > DateTime::MaxTicks)
        return DateTime::MaxTicks;
    return t;
}

} // namespace

int64_t DateTime::DaysFromCivil(int year, int month, int day)
{
    return DaysFromCivil1970(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDays0001To1970;
}

bool DateTime::IsValidDate(int year, int month, int day)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    // 2000 is a leap year, 1900 is not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int limit = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= limit;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : m_kind(kind)
{
    // An impossible date becomes tick 0 but keeps its kind. The time of day is not checked and
    // simply carries over: hour 25 means 01:00 on the next day.
    if (!IsValidDate(year, month, day)) {
        m_ticks = 0;
        return;
    }
    m_ticks = DaysFromCivil(year, month, day) * Clock::TicksPerDay + hour * Clock::TicksPerHour +
              minute * Clock::TicksPerMinute + second * Clock::TicksPerSecond;
    m_ticks = ClampTicks(m_ticks);
}

DateTime DateTime::UtcNow() { return {Clock::Current().UtcNowTicks(), DateTimeKind::Utc}; }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::ToUniversalTime() const
{
    if (m_kind == DateTimeKind::Utc)
        return *this;
    // The offset belongs to the instant, which we do not know yet: guess with the
    // wall time read as UTC, then correct once (right across a daylight change).
    const Clock& clock = Clock::Current();
    // Say the offset goes from +1 h to +2 h at 01:00 UTC. Wall time 01:30 first reads +2 h, so the
    // guess is 23:30 the day before; the offset there is +1 h, which gives 00:30 UTC.
    int64_t guess = m_ticks - clock.LocalOffsetTicks(m_ticks);
    int64_t utc = m_ticks - clock.LocalOffsetTicks(guess);
    return {ClampTicks(utc), DateTimeKind::Utc};
}

DateTime DateTime::ToLocalTime() const
{
    if (m_kind == DateTimeKind::Local)
        return *this;
    // An unspecified date is read as UTC here, although ToUniversalTime reads it as local.
    int64_t local = m_ticks + Clock::Current().LocalOffsetTicks(m_ticks);
    return {ClampTicks(local), DateTimeKind::Local};
}

void DateTime::Civil(int& year, int& month, int& day) const
{
    CivilFromDays1970(m_ticks / Clock::TicksPerDay - kDays0001To1970, year, month, day);
}

int DateTime::Year() const
{
    int y, m, d;
    Civil(y, m, d);
    return y;
}

int DateTime::Month() const
{
    int y, m, d;
    Civil(y, m, d);
    return m;
}

int DateTime::Day() const
{
    int y, m, d;
    Civil(y, m, d);
    return d;
}

int DateTime::DayOfYear() const
{
    int y, m, d;
    Civil(y, m, d);
    return static_cast<int>(m_ticks / Clock::TicksPerDay - DaysFromCivil(y, 1, 1)) + 1;
}

DateTime DateTime::AddTicks(int64_t ticks) const
{
    int64_t t;
    // On overflow t holds a wrapped value, so the sign of the addend picks the end of the range.
    if (__builtin_add_overflow(m_ticks, ticks, &t))
        t = ticks > 0 ? MaxTicks : 0;
    return {ClampTicks(t), m_kind};
}

std::string DateTime::ToIsoString() const
{
    int y, m, d;
    Civil(y, m, d);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%s", y, m, d, Hour(), Minute(), Second(),
                  m_kind == DateTimeKind::Utc ? "Z" : "");
    return buf;
}

} // namespace engine

namespace engine {

namespace {

constexpr uint64_t kKindUtc = 0x4000000000000000ULL;
constexpr uint64_t kKindLocal = 0x8000000000000000ULL;
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;
constexpr int64_t kTicksCeiling = 0x4000000000000000LL;

bool ReadDigits(std::string_view s, size_t at, size_t count, int& out)
{
    // On failure out is left untouched.
    if (at + count > s.size())
        return false;
    int v = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

} // namespace

int64_t DateTime::ToBinary() const
{
    if (m_kind == DateTimeKind::Local) {
        // The same guess-and-correct as ToUniversalTime, without its clamp:
        // a local time just after 0001-01-01 east of UTC is a negative instant.
        const Clock& clock = Clock::Current();
        int64_t guess = m_ticks - clock.LocalOffsetTicks(m_ticks);
        int64_t utc = m_ticks - clock.LocalOffsetTicks(guess);
        // 01:00 on 0001-01-01 at +2 h is one hour before tick 0. Adding 2^62 makes it positive and
        // keeps the two kind bits clear.
        if (utc < 0)
            utc += kTicksCeiling;
        uint64_t bits = static_cast<uint64_t>(utc) | kKindLocal;
        int64_t out;
        std::memcpy(&out, &bits, sizeof out);
        return out;
    }
    // MaxTicks is below 2^62, so ticks within the calendar never touch the kind bits.
    uint64_t bits = static_cast<uint64_t>(m_ticks) | (m_kind == DateTimeKind::Utc ? kKindUtc : 0);
    return static_cast<int64_t>(bits);
}

std::optional<DateTime> DateTime::FromBinary(int64_t data)
{
    uint64_t bits;
    std::memcpy(&bits, &data, sizeof bits);
    int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    if ((bits & kKindLocal) != 0) {
        // Both kind bits set was once "local, ambiguous in daylight saving":
        // still a local date.
        if (ticks > kTicksCeiling - Clock::TicksPerDay)
            ticks -= kTicksCeiling;
        // The clock is asked about an instant inside the calendar, but the offset is added to the
        // unclamped ticks. That way one hour before tick 0 at +2 h comes back as 01:00.
        const int64_t at = ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks);
        ticks += Clock::Current().LocalOffsetTicks(at);
        if (!IsValidTicks(ticks))
            return std::nullopt;
        return DateTime(ticks, DateTimeKind::Local);
    }
    if (!IsValidTicks(ticks))
        return std::nullopt;
    return DateTime(ticks, (bits & kKindUtc) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

std::optional<DateTime> DateTime::TryParseIso(std::string_view s)
{
    int year, month, day, hour, minute, second;
    // The length check comes first, so the fixed positions after it can be indexed.
    if (s.size() < 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    if (!ReadDigits(s, 0, 4, year) || !ReadDigits(s, 5, 2, month) || !ReadDigits(s, 8, 2, day) ||
        !ReadDigits(s, 11, 2, hour) || !ReadDigits(s, 14, 2, minute) || !ReadDigits(s, 17, 2, second))
        return std::nullopt;
    // Second 60 is refused, so a leap second does not parse.
    if (!IsValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    size_t at = 19;
    int64_t fraction = 0;
    if (at < s.size() && s[at] == '.') {
        ++at;
        size_t digits = 0;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
            if (++digits > 7)
                return std::nullopt;
            fraction = fraction * 10 + (s[at] - '0');
            ++at;
        }
        if (digits == 0)
            return std::nullopt;
        // Pads the fraction to seven digits, which makes it ticks: ".5" becomes 5,000,000, half a
        // second.
        for (; digits < 7; ++digits)
            fraction *= 10;
    }
    DateTimeKind kind = DateTimeKind::Unspecified;
    if (at < s.size() && s[at] == 'Z') {
        kind = DateTimeKind::Utc;
        ++at;
    }
    // Anything left over fails, including a numeric offset such as "+02:00".
    if (at != s.size())
        return std::nullopt;
    DateTime date(year, month, day, hour, minute, second, kind);
    // Needs no clamp: the last second of 9999 plus the largest fraction, 9,999,999, is exactly
    // MaxTicks.
    return DateTime(date.m_ticks + fraction, kind);
}

} // namespace engine
