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

// A banner with a text of its own.
class MessageBox final : public TopNotification {
public:
    using TopNotificationData_MessageBox = TopNotificationEntry<MessageBox, std::string>;

    // Scene values.
    engine::Ref<engine::Text> i_txtMessage;

    std::unique_ptr<TopNotificationData> CreateTopNotificationData(std::string_view strMessage);
    void SetData(const std::string& strMessage);
};

} // namespace zib
