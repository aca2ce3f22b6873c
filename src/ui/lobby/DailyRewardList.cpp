/*
 * Hands each day cell its reward row and tick, matching them by the child's position under this
 * object.
 */
#include "ui/lobby/DailyRewardList.hpp"

#include "data/progress/DailyMissionDataManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "ui/lobby/DailyRewardItem.hpp"

namespace zib {

void DailyRewardList::Awake()
{
    Listen(DailyMissionDataManager::OnChangeDailyMission, [this] { SetData(); });
}

void DailyRewardList::SetData()
{
    const DailyMissionDataManager& daily = DailyMissionDataManager::Instance();
    const std::vector<DailyMissionRewardData>& rewards = daily.DailyRewardArray();
    const int32_t dayCount = daily.DayCount();
    const bool success = daily.CurrentMissionSuccess();
    const auto& children = gameObject()->children();
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject* child = children[i].get();
        // A child that opts out of the layout is skipped but still uses up an index, so one placed
        // ahead of the cells would shift their days and rewards.
        if (auto* layout = child->GetComponent<engine::LayoutElement>(); layout && layout->ignoreLayout())
            continue;
        auto* cell = child->GetComponent<DailyRewardItem>();
        // Cells beyond the reward rows are left as they are.
        if (!cell || i >= rewards.size())
            continue;
        const int32_t day = static_cast<int32_t>(i) + 1;
        // On day 3, days 1 and 2 are ticked at once and day 3 joins them when its word is
        // complete; day 4 stays unticked.
        const bool check = day < dayCount || (day == dayCount && success);
        cell->SetData(day, &rewards[i], dayCount, check);
    }
}

} // namespace zib
