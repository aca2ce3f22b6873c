#include "ui/ingame/Pause.hpp"

#include "data/run/GameDataManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "run/manager/GameUIHub.hpp"
#include "ui/ingame/GameUIManager.hpp"
#include "ui/ingame/MissionGauge.hpp"

namespace zib {

void Pause::Awake()
{
    if (!i_objRoot)
        i_objRoot = i_objPauseUI;
    UIScreen::Awake();
    Listen(GameUIEvents::OnPauseRunning(), [this] { Open(); });
    const LocalizationManager& phrases = LocalizationManager::Instance();
    if (i_txtTitle)
        i_txtTitle->SetText(phrases.GetText("UI", "PAUSE_TITLE"));
    if (i_txtResume)
        i_txtResume->SetText(phrases.GetText("UI", "PAUSE_RESUME"));
}

void Pause::OnOpen()
{
    UpdateStars();
    if (i_objMissionGauge)
        i_objMissionGauge->SetData();
}

void Pause::UpdateStars()
{
    const RunningData* run = GameDataManager::Instance().RunningData();
    const int32_t stars = run ? run->EarnStars() : 0;
    if (stars > 3)
        Log::Error("Number of stars is supposed to be below 3");
    for (size_t i = 0; i < obj_img_stars_.size(); ++i)
        if (obj_img_stars_[i])
            obj_img_stars_[i]->SetActive(static_cast<int32_t>(i) < stars);
}

void Pause::OnClick_Resume()
{
    // Only the first of two taps in one frame (or of the back key and a tap) acts: a second would restart the
    // countdown or leave a run already resuming.
    if (!PopAndHide())
        return;
    if (GameUIManager* hub = GameUIManager::Instance())
        hub->OnClick_Resume();
}

void Pause::OnClick_Home()
{
    if (!PopAndHide())
        return;
    if (GameUIManager* hub = GameUIManager::Instance())
        hub->ReturnToLobby();
}

} // namespace zib
