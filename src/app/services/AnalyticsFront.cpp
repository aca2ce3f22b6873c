/*
 * Passes event names arriving through the analytics hook on to FirebaseAnalyticsEvent unchanged,
 * once Install has registered it.
 */
#include "app/services/AnalyticsFront.hpp"

#include <memory>

#include "app/services/FirebaseAnalyticsEvent.hpp"

namespace zib {

void AnalyticsFront::Evnet(std::string_view name) { FirebaseAnalyticsEvent::Evnet(name); }

void AnalyticsFront::Install() { Hook<IAnalyticsEvent>::Install(std::make_shared<AnalyticsFront>()); }

} // namespace zib
