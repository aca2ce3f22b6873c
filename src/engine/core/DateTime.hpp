#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.hpp"

namespace engine {

// A span of time in ticks (100 ns).
struct TimeSpan {
    int64_t ticks = 0;

    static TimeSpan FromSeconds(double s) { return {static_cast<int64_t>(s * Clock::TicksPerSecond)}; }
    static TimeSpan FromMinutes(double m) { return {static_cast<int64_t>(m * Clock::TicksPerMinute)}; }
    static TimeSpan FromHours(double h) { return {static_cast<int64_t>(h * Clock::TicksPerHour)}; }
    static TimeSpan FromDays(double d) { return {static_cast<int64_t>(d * Clock::TicksPerDay)}; }

    double TotalSeconds() const { return static_cast<double>(ticks) / Clock::TicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(ticks) / Clock::TicksPerMinute; }
    double TotalHours() const { return static_cast<double>(ticks) / Clock::TicksPerHour; }
    double TotalDays() const { return static_cast<double>(ticks) / Clock::TicksPerDay; }
    int Days() const { return static_cast<int>(ticks / Clock::TicksPerDay); }
    int Hours() const { return static_cast<int>((ticks / Clock::TicksPerHour) % 24); }
    int Minutes() const { return static_cast<int>((ticks / Clock::TicksPerMinute) % 60); }
    int Seconds() const { return static_cast<int>((ticks / Clock::TicksPerSecond) % 60); }

    TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
    TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
    TimeSpan operator-() const { return {-ticks}; }
    auto operator<=>(const TimeSpan&) const = default;
};

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date and time with its kind, counted in ticks since 0001-01-01.
// Comparisons and differences are between instants: a local date is turned into
// UTC with the clock's offset first (an unspecified one counts as local, the way
// the platform treats it when converting).
class DateTime {
public:
    DateTime() = default;
    DateTime(int64_t ticks, DateTimeKind kind) : m_ticks(ticks), m_kind(kind) {}
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime UtcNow();
    static DateTime Now();
    static DateTime MinValue() { return {0, DateTimeKind::Unspecified}; }
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
    static bool IsValidTicks(int64_t ticks) { return ticks >= 0 && ticks <= MaxTicks; }

    int64_t Ticks() const { return m_ticks; }
    DateTimeKind Kind() const { return m_kind; }

    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    // UTC ticks of this instant.
    int64_t InstantTicks() const { return ToUniversalTime().m_ticks; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((m_ticks / Clock::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((m_ticks / Clock::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((m_ticks / Clock::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((m_ticks / 10'000) % 1000); }
    // 0 Sunday .. 6 Saturday.
    int DayOfWeek() const { return static_cast<int>((m_ticks / Clock::TicksPerDay + 1) % 7); }
    int DayOfYear() const;
    DateTime Date() const { return {m_ticks - m_ticks % Clock::TicksPerDay, m_kind}; }
    TimeSpan TimeOfDay() const { return {m_ticks % Clock::TicksPerDay}; }

    // Additions clamp to the calendar's range instead of wrapping.
    DateTime AddTicks(int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.ticks); }
    DateTime AddSeconds(double s) const { return AddTicks(static_cast<int64_t>(s * Clock::TicksPerSecond)); }
    DateTime AddMinutes(double m) const { return AddTicks(static_cast<int64_t>(m * Clock::TicksPerMinute)); }
    DateTime AddHours(double h) const { return AddTicks(static_cast<int64_t>(h * Clock::TicksPerHour)); }
    DateTime AddDays(double d) const { return AddTicks(static_cast<int64_t>(d * Clock::TicksPerDay)); }

    // "2026-12-25T23:34:03Z" for UTC, without the Z otherwise.
    std::string ToIsoString() const;
    // Reads "yyyy-MM-ddTHH:mm:ss", optionally with a fraction of up to seven
    // digits, and a trailing "Z" for UTC (else the kind is unspecified). None
    // for any other text or an impossible date.
    static std::optional<DateTime> TryParseIso(std::string_view text);

    // The 64-bit binary form the player's store keeps: the kind in the two top
    // bits (01 UTC, 10 local, 00 unspecified) and the ticks in the lower 62. A
    // local date is kept as its UTC ticks (2^62 added when negative) and read
    // back with the device's offset at that instant, so it survives a change of
    // time zone as the same instant.
    int64_t ToBinary() const;
    // None when the ticks fall outside the calendar.
    static std::optional<DateTime> FromBinary(int64_t data);

    TimeSpan operator-(const DateTime& o) const { return {InstantTicks() - o.InstantTicks()}; }
    DateTime operator+(TimeSpan s) const { return Add(s); }
    DateTime operator-(TimeSpan s) const { return AddTicks(-s.ticks); }
    bool operator==(const DateTime& o) const { return InstantTicks() == o.InstantTicks(); }
    bool operator<(const DateTime& o) const { return InstantTicks() < o.InstantTicks(); }
    bool operator<=(const DateTime& o) const { return InstantTicks() <= o.InstantTicks(); }
    bool operator>(const DateTime& o) const { return InstantTicks() > o.InstantTicks(); }
    bool operator>=(const DateTime& o) const { return InstantTicks() >= o.InstantTicks(); }

    // Days since 0001-01-01 for a civil date (proleptic Gregorian).
    static int64_t DaysFromCivil(int year, int month, int day);
    static bool IsValidDate(int year, int month, int day);

private:
    void Civil(int& year, int& month, int& day) const;

    int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};

} // namespace engine
