/*
 * Draws the mission set's progress from values read afresh at each call; nothing is cached, and a
 * missing widget is skipped.
 */
#include "ui/ingame/MissionGauge.hpp"

#include "data/progress/MissionManager.hpp"
#include "data/progress/MissionSet.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"
#include "library/localization/LocalizationManager.hpp"

namespace zib {

void MissionGauge::SetData()
{
    const std::shared_ptr<MissionSet> set = MissionManager::Instance().CurrentMissionSet();
    const int32_t count = set ? set->Count() : 0;
    // No set or an empty one gives 0 without dividing; 3 of 4 done gives 0.75.
    const float ratio = count > 0 ? static_cast<float>(set->CompleteCount()) / static_cast<float>(count) : 0.0f;
    // Ties round to the even number: 1 of 8 is 12.5 and shows 12.
    if (i_txtRatio)
        i_txtRatio->SetText(engine::Format(LocalizationManager::Instance().GetText("UI", "MISSION_COMPLETE_RATIO"),
                                           engine::RoundHalfToEven(static_cast<double>(ratio) * 100.0)));
    if (i_imgGauge)
        i_imgGauge->SetFillAmount(ratio);
    if (i_txtReward)
        i_txtReward->SetText(engine::Format("x{0}", set ? set->RewardResultCount() : int64_t{0}));
}

} // namespace zib
