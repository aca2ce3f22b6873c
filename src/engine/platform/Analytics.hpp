#pragma once

#include <string_view>

namespace engine {

// The analytics logger: events by name, without parameters.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void LogEvent(std::string_view name) = 0;
};

} // namespace engine
