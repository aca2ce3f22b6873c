#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/item/ItemPredefinedId.hpp"
#include "engine/core/Object.hpp"
#include "ui/popup/TopNotification.hpp"

namespace engine {
class Image;
class Text;
}

namespace zib {

// The banner of a reward received: the item's icon and the count.
class ReceiveReward final : public TopNotification {
public:
    using TopNotificationData_ReceiveReward = TopNotificationEntry<ReceiveReward, int32_t, int32_t>;

    // Scene values.
    engine::Ref<engine::Image> i_imgIcon;
    engine::Ref<engine::Text> i_txtCount;

    std::unique_ptr<TopNotificationData> CreateTopNotificationData(ITEM_PREDEFINED_ID eItemID, int32_t nCount);
    void SetData(int32_t nItemID, int32_t nCount);
};

} // namespace zib
