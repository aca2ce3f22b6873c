/*
 * Deals the current set's missions out to the child rows and writes the captions; without a set
 * the rows keep their content and just the title is written.
 */
#include "ui/lobby/SubMissionList.hpp"

#include "data/progress/MissionManager.hpp"
#include "data/progress/MissionSet.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/text/Format.hpp"
#include "ui/lobby/LobbyWidgetSupport.hpp"
#include "ui/lobby/SubMissionItem.hpp"

namespace zib {

void SubMissionList::SetData()
{
    const std::shared_ptr<MissionSet> set = MissionManager::Instance().CurrentMissionSet();
    if (set) {
        const MissionSet::MissionArray& missions = set->MissionList();
        size_t row = 0;
        for (const auto& child : gameObject()->children()) {
            if (row >= missions.size())
                break;
            // Row moves on just for children that have a SubMissionItem, so a title or spacer
            // among them uses up no mission.
            if (auto* item = child->GetComponent<SubMissionItem>())
                item->SetData(missions[row++]);
        }
        // The text shows one less than the reward count: 4 reads "x3".
        LobbyWidget::SetText(i_txtScoreMultiplier, engine::Format("x{0}", set->RewardResultCount() - 1));
    }
    LobbyWidget::SetText(i_txtMission, LobbyWidget::Phrase("QUEST_MISSIONS"));
}

} // namespace zib
