/*
 * Shows the stage banner and closes it again after a fixed time. Open fills in the label, hides
 * the parts a start banner does without, and starts CloseLater. StageLabel is static and reads the
 * current track, so it needs no banner to exist.
 */
#include "ui/ingame/StageNotice.hpp"

#include "data/content/StageDataManager.hpp"
#include "data/run/GameDataManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "run/track/DynamicPlatform.hpp"

namespace zib {

std::string StageNotice::StageLabel()
{
    const DynamicPlatform* track = DynamicPlatform::Instance();
    if (track && track->is_challengeMode)
        return LocalizationManager::Instance().GetText("UI", "STAGE_CHALLENGE");
    // Without a track the label falls back to stage 0. Stage ids count from 0, so a missing row
    // for id 4 reads as stage 5; widening to 64 bits first keeps the addition from overflowing.
    const int stage = track ? track->current_stageID_ : 0;
    const std::shared_ptr<const StageData> row = StageDataManager::Instance().GetStageData(stage);
    if (!row) {
        Log::Error("no stage row ", stage, " for the stage label");
        return "阶段 " + std::to_string(int64_t{stage} + 1);
    }
    return "阶段 " + row->stage_name_;
}

void StageNotice::Awake()
{
    UIScreen::Awake();
    // The root is two levels above the first holder and stays empty if the list, the holder or its
    // parent is missing.
    if (!i_trfStarHolder.empty() && i_trfStarHolder[0] && i_trfStarHolder[0]->parent())
        trf_starRoot = i_trfStarHolder[0]->parent()->parent();
}

void StageNotice::Open(State state)
{
    current_state_ = state;
    // A CloseLater left from an earlier Open would otherwise close this banner too soon.
    StopAllRoutines();
    UIScreen::Open();
    if (i_txtStageLV)
        i_txtStageLV->SetText(StageLabel());
    if (i_imgPanel)
        i_imgPanel->SetEnabled(false);
    if (i_txtState)
        i_txtState->SetText(LocalizationManager::Instance().GetText("UI", "STAGE_START"));
    if (i_txtChallengeBestScore)
        i_txtChallengeBestScore->gameObject()->SetActive(false);
    if (i_objChallengeBestIcon)
        i_objChallengeBestIcon->SetActive(false);
    if (trf_starRoot)
        trf_starRoot->gameObject()->SetActive(false);
    StartRoutine(CloseLater(), "CloseLater");
    const RunningData* run = GameDataManager::Instance().RunningData();
    const int32_t stars = run ? run->EarnStars() : 0;
    // With 2 stars, holders 0 and 1 are switched on and the rest off; no run data counts as no
    // stars.
    for (size_t i = 0; i < i_trfStarHolder.size(); ++i)
        if (i_trfStarHolder[i])
            i_trfStarHolder[i]->gameObject()->SetActive(static_cast<int32_t>(i) < stars);
}

engine::Routine StageNotice::CloseLater()
{
    co_await engine::Seconds(kShowSeconds);
    Close();
}

} // namespace zib
