#pragma once

#include <string_view>

namespace zib {

// Analytics events by name; the callers build the names.
class FirebaseAnalyticsEvent {
public:
    static void Evnet(std::string_view name);
};

} // namespace zib
