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

class Mission;

// The banner of a completed mission: the mission's text.
class CompleteSubMission final : public TopNotification {
public:
    using TopNotificationData_CompleteSubMission = TopNotificationEntry<CompleteSubMission, std::string>;

    // Scene values.
    engine::Ref<engine::Text> i_txtMission;

    std::unique_ptr<TopNotificationData> CreateTopNotificationData(const Mission& mission);
    void SetData(const std::string& strMission);
};

} // namespace zib
