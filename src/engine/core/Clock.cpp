/*
 * Holds the one installed clock in a function-local static, built on first use, and reads the
 * machine's time and zone for the default one.
 */
#include "engine/core/Clock.hpp"

#include <ctime>

namespace engine {

namespace {
std::shared_ptr<Clock>& Installed()
{
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}
} // namespace

const Clock& Clock::Current() { return *Installed(); }

void Clock::Install(std::shared_ptr<Clock> clock)
{
    Installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

int64_t SystemClock::UtcNowTicks() const
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    // 1 s and 500 ns past the epoch gives UnixEpochTicks + 10,000,005.
    return UnixEpochTicks + static_cast<int64_t>(ts.tv_sec) * TicksPerSecond + ts.tv_nsec / 100;
}

int64_t SystemClock::LocalOffsetTicks(int64_t utcTicks) const
{
    time_t seconds = static_cast<time_t>((utcTicks - UnixEpochTicks) / TicksPerSecond);
    tm local{};
    // Without zone data, local time reads as UTC.
    if (!localtime_r(&seconds, &local))
        return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

// m_previous is taken before Install replaces the clock.
ScopedClock::ScopedClock(std::shared_ptr<Clock> clock) : m_previous(Installed()) { Clock::Install(std::move(clock)); }
ScopedClock::~ScopedClock() { Installed() = m_previous; }

} // namespace engine
