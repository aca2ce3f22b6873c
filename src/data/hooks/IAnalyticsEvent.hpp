#pragma once

#include <string_view>

#include "data/hooks/Hook.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// Analytics events by name ("Stage_Clear_18"); the callers build the names.
// Installed by the platform layer.
class IAnalyticsEvent {
public:
    virtual ~IAnalyticsEvent() = default;
    virtual void Evnet(std::string_view name) = 0;

    static void Log(std::string_view name)
    {
        if (IAnalyticsEvent* analytics = Hook<IAnalyticsEvent>::Get())
            analytics->Evnet(name);
    }
};

} // namespace zib
