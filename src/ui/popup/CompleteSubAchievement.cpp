/*
 * Resolves an award's title and the icon of the tier at nSubIndex when the entry is made; SetData
 * then shows that pair without going back to the Achievement.
 */
#include "ui/popup/CompleteSubAchievement.hpp"

#include "data/progress/Achievement.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace zib {

std::unique_ptr<TopNotificationData> CompleteSubAchievement::CreateTopNotificationData(const Achievement& achievement, int32_t nSubIndex)
{
    return std::make_unique<TopNotificationData_CompleteSubAchievement>(this, achievement.DisplayString(), achievement.GetSubAchievementIconSprite(nSubIndex));
}

void CompleteSubAchievement::SetData(const std::string& strTitle, const Sprite& icon)
{
    if (i_txtTitle)
        i_txtTitle->SetText(strTitle);
    if (i_imgIcon)
        i_imgIcon->SetSprite(icon);
}

} // namespace zib
