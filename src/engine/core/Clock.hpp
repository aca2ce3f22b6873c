#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

// Where the date and time come from. Ticks are 100 ns since 0001-01-01 00:00 UTC.
// The game never reads the system clock itself; tests install a FakeClock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t UtcNowTicks() const = 0;
    // The local time zone's offset from UTC at a given instant (daylight saving included).
    virtual int64_t LocalOffsetTicks(int64_t utcTicks) const = 0;

    static const Clock& Current();
    // Null restores the system clock.
    static void Install(std::shared_ptr<Clock> clock);

    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
    // 1970-01-01 in ticks.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
};

// The machine's clock and time zone (TZ and the system zone rules).
class SystemClock final : public Clock {
public:
    int64_t UtcNowTicks() const override;
    int64_t LocalOffsetTicks(int64_t utcTicks) const override;
};

// A clock that moves only when told to.
class FakeClock final : public Clock {
public:
    explicit FakeClock(int64_t utcTicks = 0) : m_now(utcTicks) {}
    int64_t UtcNowTicks() const override { return m_now; }
    int64_t LocalOffsetTicks(int64_t utcTicks) const override
    {
        return m_offsetRule ? m_offsetRule(utcTicks) : m_offset;
    }

    void SetUtcNow(int64_t ticks) { m_now = ticks; }
    void AdvanceSeconds(double seconds) { m_now += static_cast<int64_t>(seconds * TicksPerSecond); }
    void SetOffsetMinutes(int minutes)
    {
        m_offset = minutes * TicksPerMinute;
        m_offsetRule = nullptr;
    }
    // A zone whose offset depends on the instant (a daylight-saving change).
    void SetOffsetRule(std::function<int64_t(int64_t utcTicks)> rule) { m_offsetRule = std::move(rule); }

private:
    int64_t m_now;
    int64_t m_offset = 0;
    std::function<int64_t(int64_t)> m_offsetRule;
};

// Installs a clock for a scope and restores the previous one afterwards.
class ScopedClock {
public:
    explicit ScopedClock(std::shared_ptr<Clock> clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    std::shared_ptr<Clock> m_previous;
};

} // namespace engine
