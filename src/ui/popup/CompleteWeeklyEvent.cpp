/*
 * Looks up the icon of one fixed item when the entry is made, and SetData puts that sprite on the
 * image if it is set.
 */
#include "ui/popup/CompleteWeeklyEvent.hpp"

#include "data/item/ItemPredefinedId.hpp"
#include "engine/ui/Image.hpp"

namespace zib {

std::unique_ptr<TopNotificationData> CompleteWeeklyEvent::CreateTopNotificationData()
{
    return std::make_unique<TopNotificationData_CompleteWeeklyEvent>(this, ItemIcon(static_cast<int32_t>(ITEM_PREDEFINED_ID::WEEKLY_EVENT_ITEM)));
}

void CompleteWeeklyEvent::SetData(const Sprite& icon)
{
    if (i_imgIcon)
        i_imgIcon->SetSprite(icon);
}

} // namespace zib
