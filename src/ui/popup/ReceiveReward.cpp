/*
 * Packs an item id and a count into a queue entry, whose later SetData call hands both back to
 * this panel to draw.
 */
#include "ui/popup/ReceiveReward.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"

namespace zib {

std::unique_ptr<TopNotificationData> ReceiveReward::CreateTopNotificationData(ITEM_PREDEFINED_ID eItemID, int32_t nCount)
{
    return std::make_unique<TopNotificationData_ReceiveReward>(this, static_cast<int32_t>(eItemID), nCount);
}

void ReceiveReward::SetData(int32_t nItemID, int32_t nCount)
{
    if (i_imgIcon)
        i_imgIcon->SetSprite(ItemIcon(nItemID));
    // A count of 5 reads "x5".
    if (i_txtCount)
        i_txtCount->SetText(engine::Format("x{0}", nCount));
}

} // namespace zib
