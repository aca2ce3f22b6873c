/*
 * Shows one award and pays out its tiers one at a time. UpdateData picks the tier to show, stores
 * it in m_nCurrentSubDataIndex and redraws the row. IsCollectable and OnClick_Reward then work on
 * that stored index, so it has to be current before a click is handled. Paying a tier redraws the
 * row, which moves on to the next unpaid tier, and then opens the reward popup.
 */
#include "ui/popup/AchievementItem.hpp"

#include <string>

#include "data/progress/Achievement.hpp"
#include "data/progress/SubAchievement.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/UINode.hpp"
#include "ui/popup/AwardReward.hpp"

namespace zib {

void AchievementItem::SetData(std::shared_ptr<Achievement> data)
{
    m_objData = std::move(data);
    UpdateData();
}

bool AchievementItem::IsAllComplete() const { return m_objData && m_objData->IsAllSubAchievementRewardProvided(); }

bool AchievementItem::IsCollectable() const
{
    if (!m_objData || IsAllComplete())
        return false;
    const SubAchievement* tier = m_objData->GetSubAchievement(m_nCurrentSubDataIndex);
    return tier && tier->IsComplete() && !m_objData->isRewardProvided(m_nCurrentSubDataIndex);
}

void AchievementItem::UpdateData()
{
    if (!m_objData)
        return;
    const Achievement& data = *m_objData;
    if (i_txtName)
        i_txtName->SetText(data.DisplayString());
    bool completeAll = false;
    bool collectable = false;
    engine::Color color = kInProgressColor;
    if (data.IsAllSubAchievementRewardProvided()) {
        // With every tier paid there is no next one, so the last tier stays on show: 3 tiers give
        // index 2.
        m_nCurrentSubDataIndex = data.SubAchievementCount() - 1;
        transform()->SetAsLastSibling();
        color = kCompleteAllColor;
        completeAll = true;
    } else {
        // Tiers are paid in order, so the paid count is also the index of the first unpaid one: 1
        // paid gives index 1, the second tier.
        m_nCurrentSubDataIndex = data.SubAchievementRewardProvidedCount();
        if (const SubAchievement* tier = data.GetSubAchievement(m_nCurrentSubDataIndex)) {
            if (i_txtKeyCount)
                i_txtKeyCount->SetText(engine::Format("x{0}", static_cast<int64_t>(tier->RewardCount())));
            // A goal of 0 or less counts as reached.
            const double ratio = tier->CompleteCount() > 0
                                     ? static_cast<double>(tier->ProgressCount()) / static_cast<double>(tier->CompleteCount())
                                     : 1.0;
            if (i_imgProgressBar)
                i_imgProgressBar->SetFillAmount(static_cast<float>(ratio));
            // The cast drops the fraction: 2 of 3 shows 66%, and a tier just short of its goal
            // never reads 100%.
            if (i_txtProgress)
                i_txtProgress->SetText(engine::Format("{0}%", static_cast<int64_t>(ratio * 100.0)));
            collectable = tier->IsComplete() && !data.isRewardProvided(m_nCurrentSubDataIndex);
        }
        // When several rows are waiting, the one refreshed last ends up on top.
        if (collectable)
            transform()->SetAsFirstSibling();
    }
    ChangeItemText(color);
    SetLayout(completeAll, collectable);
    if (i_imgCurrentIcon)
        i_imgCurrentIcon->SetSprite(data.GetSubAchievementIconSprite(m_nCurrentSubDataIndex));
    const int32_t collected = data.SubAchievementRewardProvidedCount();
    // 2 collected tiers enable the images at 0 and 1 and turn the others off.
    for (size_t i = 0; i < i_imgStarOnIcon.size(); ++i)
        if (i_imgStarOnIcon[i])
            i_imgStarOnIcon[i]->SetEnabled(static_cast<int32_t>(i) < collected);
    if (i_txtDescription)
        i_txtDescription->SetText(data.GetSubAchievementDisplayString(m_nCurrentSubDataIndex));
}

void AchievementItem::ChangeItemText(engine::Color color)
{
    if (i_txtName)
        i_txtName->SetColor(color);
    if (i_txtDescription)
        i_txtDescription->SetColor(color);
}

void AchievementItem::SetLayout(bool isCompleteAll, bool isCollectable)
{
    if (i_objProgress)
        i_objProgress->SetActive(!isCompleteAll);
    if (i_objReward)
        i_objReward->SetActive(!isCompleteAll);
    if (i_btnCollect) {
        const bool on = !isCompleteAll && isCollectable;
        i_btnCollect->SetInteractable(on);
        // Grey until a finished tier waits, so the one to collect stands out in the list.
        UINode::SetButtonKind(i_btnCollect.get(), on ? UIButtonKind::Main : UIButtonKind::Disabled);
    }
}

void AchievementItem::OnClick_Reward()
{
    // Clicks queued in one frame reach here after the first has paid: pay only a finished, unpaid tier.
    if (!IsCollectable())
        return;
    const Achievement& data = *m_objData;
    // What the popup shows is read before the payout, because UpdateData below moves the stored
    // index on to another tier. The paid count at this point equals the index of the tier being
    // paid, so 0 stands for the first tier.
    const std::string awardName = data.DisplayString();
    const int32_t awardType = data.SubAchievementRewardProvidedCount();
    const int32_t rewardItem = data.RewardItemID();
    const SubAchievement* tier = data.GetSubAchievement(m_nCurrentSubDataIndex);
    const int64_t rewardCount = tier ? tier->RewardCount() : 0;
    // Kept alive across the grant: a restart cannot drop the achievement while its reward is paid.
    const std::shared_ptr<Achievement> keep = m_objData;
    keep->ProvideReward(m_nCurrentSubDataIndex);
    UpdateData();
    // The reward is already paid here, so without a popup only the display is skipped.
    PopupManager* popups = PopupManager::Instance();
    if (auto* award = popups ? PopupManager::Find<AwardReward>(popups->i_objAwardReward) : nullptr)
        award->Open(awardName, awardType, rewardItem, rewardCount);
}

} // namespace zib
