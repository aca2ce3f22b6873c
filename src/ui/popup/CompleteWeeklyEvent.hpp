#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.hpp"
#include "ui/popup/TopNotification.hpp"

namespace engine {
class Image;
class Text;
}

namespace zib {

// The banner of a completed weekly hunt: the hunt's item.
class CompleteWeeklyEvent final : public TopNotification {
public:
    using TopNotificationData_CompleteWeeklyEvent = TopNotificationEntry<CompleteWeeklyEvent, Sprite>;

    // Scene values.
    engine::Ref<engine::Image> i_imgIcon;

    std::unique_ptr<TopNotificationData> CreateTopNotificationData();
    void SetData(const Sprite& icon);
};

} // namespace zib
