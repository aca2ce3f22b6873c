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

class Achievement;

// The banner of an award tier reached: the award's title and the tier's icon.
class CompleteSubAchievement final : public TopNotification {
public:
    using TopNotificationData_CompleteSubAchievement = TopNotificationEntry<CompleteSubAchievement, std::string, Sprite>;

    // Scene values.
    engine::Ref<engine::Text> i_txtTitle;
    engine::Ref<engine::Image> i_imgIcon;

    std::unique_ptr<TopNotificationData> CreateTopNotificationData(const Achievement& achievement, int32_t nSubIndex);
    void SetData(const std::string& strTitle, const Sprite& icon);
};

} // namespace zib
