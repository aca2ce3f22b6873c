/*
 * Fills one day cell with its label, reward, colours and tick. The caller decides whether the day
 * is ticked; the cell itself works out whether it is today by comparing the two day numbers.
 */
#include "ui/lobby/DailyRewardItem.hpp"

#include <string>

#include "data/progress/DailyMissionRewardData.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"
#include "ui/lobby/LobbyWidgetSupport.hpp"

namespace zib {

void DailyRewardItem::SetData(int32_t nDay, const DailyMissionRewardData* objReward, int32_t nCurrentDayCount,
                              bool bSuccess)
{
    if (nDay > kLastDay)
        return;
    LobbyWidget::SetText(i_txtDay, engine::Format(LobbyWidget::Phrase("QUEST_DAY"), std::to_string(nDay)));
    // Without a reward row, the icon and count keep what they showed before.
    if (objReward) {
        LobbyWidget::ShowItemIcon(i_imgPaymentType, LobbyWidget::RewardItem(objReward->RewardItemID));
        LobbyWidget::SetText(i_txtCoinCount, engine::Format("x{0}", objReward->RewardItemCount));
    }
    // For day 3 with a current day of 3 the cell takes the today colours; days 2 and 4 take the
    // others.
    const bool today = nDay == nCurrentDayCount;
    if (i_imgBackground)
        i_imgBackground->SetColor(today ? COLOR_BACKGROUND_TODAY : COLOR_BACKGROUND_OTHER);
    if (i_txtDay)
        i_txtDay->SetColor(today ? COLOR_DAY_TODAY : COLOR_DAY_OTHER);
    if (i_objCheckMark)
        i_objCheckMark->SetActive(bSuccess);
}

} // namespace zib
