#pragma once

#include <string_view>

#include "data/hooks/IAnalyticsEvent.hpp"

namespace zib {

// The layers below send their analytics events through this hook (IAnalyticsEvent) to the platform's
// analytics service.
class AnalyticsFront final : public IAnalyticsEvent {
public:
    void Evnet(std::string_view name) override;

    static void Install();
};

} // namespace zib
