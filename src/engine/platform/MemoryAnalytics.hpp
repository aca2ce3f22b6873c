#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Analytics.hpp"

namespace engine {

// Keeps the events in memory, in order, for tests to read.
class MemoryAnalytics final : public Analytics {
public:
    void LogEvent(std::string_view name) override { m_events.emplace_back(name); }

    const std::vector<std::string>& Events() const { return m_events; }
    int Count(std::string_view name) const
    {
        return static_cast<int>(std::count(m_events.begin(), m_events.end(), name));
    }
    void Clear() { m_events.clear(); }

private:
    std::vector<std::string> m_events;
};

} // namespace engine
