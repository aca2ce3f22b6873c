/*
 * Works out one completion ratio from the current mission set and feeds it to both the bar and the
 * percent text, so the two agree.
 */
#include "ui/popup/MissionProgressBar.hpp"

#include "data/progress/MissionManager.hpp"
#include "data/progress/MissionSet.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"
#include "library/localization/LocalizationManager.hpp"

namespace zib {

void MissionProgressBar::UpdateUI()
{
    const std::shared_ptr<MissionSet> set = MissionManager::Instance().CurrentMissionSet();
    // A missing or empty set counts as 0, which also avoids dividing by zero.
    const double ratio = set && set->Count() > 0
                             ? static_cast<double>(set->CompleteCount()) / static_cast<double>(set->Count())
                             : 0.0;
    const LocalizationManager& phrases = LocalizationManager::Instance();
    if (i_imgProgressBar)
        i_imgProgressBar->SetFillAmount(static_cast<float>(ratio));
    if (i_txtMission)
        i_txtMission->SetText(phrases.GetText("UI", "QUEST_MISSIONS"));
    // The cast drops the fraction: 2 of 3 missions gives 66, and 100 appears only when the ratio
    // reaches 1.
    if (i_txtProgress)
        i_txtProgress->SetText(
            engine::Format(phrases.GetText("UI", "MISSION_COMPLETE_RATIO"), static_cast<int64_t>(ratio * 100.0)));
}

} // namespace zib
