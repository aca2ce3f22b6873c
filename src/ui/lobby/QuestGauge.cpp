/*
 * Counts the complete missions of the current set afresh on each call and writes their share to
 * the bar.
 */
#include "ui/lobby/QuestGauge.hpp"

#include "data/progress/MissionManager.hpp"
#include "data/progress/MissionSet.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/ui/Image.hpp"

namespace zib {

float QuestGauge::CompletedShare()
{
    const std::shared_ptr<MissionSet> set = MissionManager::Instance().CurrentMissionSet();
    if (!set)
        return 0.0f;
    int complete = 0;
    int count = 0;
    for (const std::shared_ptr<Mission>& mission : set->MissionList()) {
        if (!mission)
            continue;
        // A null entry counts neither as done nor as a mission, so two complete, one open and one
        // null give 2/3.
        ++count;
        if (mission->IsComplete())
            ++complete;
    }
    // The check on count avoids dividing zero by zero.
    return count > 0 ? engine::Mathf::Clamp01(static_cast<float>(complete) / static_cast<float>(count)) : 0.0f;
}

void QuestGauge::UpdateGauge()
{
    if (i_imgGaugeBar)
        i_imgGaugeBar->SetFillAmount(CompletedShare());
}

} // namespace zib
