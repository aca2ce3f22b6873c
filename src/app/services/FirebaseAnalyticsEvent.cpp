/*
 * Logs each event name, then passes it unchanged to the platform's analytics service.
 */
#include "app/services/FirebaseAnalyticsEvent.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Analytics.hpp"
#include "engine/platform/Services.hpp"

namespace zib {

void FirebaseAnalyticsEvent::Evnet(std::string_view name)
{
    engine::Log::Info("FirebaseAnalyticsEvent.Evnet:", name);
    engine::Services::GetAnalytics().LogEvent(name);
}

} // namespace zib
