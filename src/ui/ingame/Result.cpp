/*
 * Fills the end-of-run screen from the run's record and the track, then routes its buttons.
 * Opening it starts the score part and calls SetResultUI, which reads the values once and does not
 * follow later changes. Each way out passes LeaveOnce before it touches the hub, the lobby or the
 * stage number, so a repeated tap changes nothing. The ad button does not close the screen: its
 * answer comes through a callback, and m_bAdPending covers the wait.
 */
#include "ui/ingame/Result.hpp"

#include "data/content/StageDataManager.hpp"
#include "data/hooks/IDeviceNetwork.hpp"
#include "data/item/Inventory.hpp"
#include "data/run/GameDataManager.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "run/resources/ResourceManager.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "ui/frame/ADRewardPopup.hpp"
#include "ui/frame/AdRewardConfig.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/UIManager.hpp"
#include "ui/ingame/GameUIManager.hpp"
#include "ui/ingame/ResultCharacterModel.hpp"
#include "ui/ingame/Score.hpp"
#include "ui/ingame/StageNotice.hpp"

namespace zib {

namespace {

constexpr const char* kAdRewardKey = "AdReward_Result";

void ToLobby()
{
    if (GameUIManager* hub = GameUIManager::Instance())
        hub->ReturnToLobby();
}

// The return to the lobby comes first, then the tab is opened there; when no lobby UI is found,
// the tab is skipped.
void ToLobbyTab(ILobbyUI::TabScreen screen, int32_t tab)
{
    ToLobby();
    if (UIManager* ui = UIManager::Instance())
        if (ILobbyUI* lobby = ui->LobbyUI())
            lobby->OpenTabScreen(screen, tab);
}

// Takes no stage: a replay leaves the track's current_stageID_ as it is, and OnClick_PlayNextStage
// steps it before calling here.
void StartNextRun()
{
    if (UIManager* ui = UIManager::Instance())
        ui->StartGame(true);
}

} // namespace

void Result::Awake()
{
    if (!i_objRoot)
        i_objRoot = i_objResultUI;
    UIScreen::Awake();
    // Both parents are checked, so a holder placed too high in the tree leaves trf_starRoot empty
    // and SetResultUI skips it.
    if (!i_trfStarHolder.empty() && i_trfStarHolder[0] && i_trfStarHolder[0]->parent())
        trf_starRoot = i_trfStarHolder[0]->parent()->parent();
}

void Result::Open()
{
    UIScreen::Open();
    if (i_objScore)
        i_objScore->Init();
    SetResultUI();
}

void Result::SetResultUI()
{
    const LocalizationManager& phrases = LocalizationManager::Instance();
    // Without a configured reward the button is hidden, and the icon and count are left untouched.
    const std::optional<AdRewardConfig> reward = AdRewardConfig::Read(kAdRewardKey);
    if (i_objAdButton)
        i_objAdButton->SetActive(reward.has_value());
    if (i_imgAd && reward)
        i_imgAd->SetSprite(ResourceManager::Instance().GetIcon(reward->itemId));
    if (i_txtAdCount && reward)
        i_txtAdCount->SetText(engine::Format("x {0}", reward->count));
    if (i_txtADS)
        i_txtADS->SetText(phrases.GetText("UI", "RESULT_ADS_TEXT"));

    const DynamicPlatform* track = DynamicPlatform::Instance();
    const bool challenge = track && track->is_challengeMode;
    if (i_txtStageLV)
        i_txtStageLV->SetText(StageNotice::StageLabel());

    const RunningData* run = GameDataManager::Instance().RunningData();
    // A missing run counts as a failure: the fail title shows and no next stage is offered.
    const bool dead = !run || run->CurrentState() == RunningData::State::DEAD;
    const int stage = track ? track->current_stageID_ : 0;
    // Stage numbers count from 0: with 10 stages, 8 still offers the next one and 9 does not.
    // OnClick_PlayNextStage repeats this bound.
    const bool next = !dead && !challenge && stage < StageDataManager::Instance().GetMaximumNumberOfStages() - 1;
    if (i_objNextStage)
        i_objNextStage->SetActive(next);
    if (i_horLayoutGroup) {
        engine::RectOffset padding;
        // Without the next-stage button the left padding grows by 43 and the spacing goes from 0
        // to 60, to lay out the shorter row.
        padding.left = next ? -178 : -135;
        padding.right = 0;
        padding.top = 446;
        padding.bottom = 0;
        i_horLayoutGroup->SetPadding(padding);
        i_horLayoutGroup->SetSpacing(next ? 0.0f : 60.0f);
    }
    if (i_txtState)
        i_txtState->SetText(phrases.GetText("UI", dead ? "STAGE_FAIL" : "STAGE_CLEAR"));
    if (trf_starRoot)
        trf_starRoot->gameObject()->SetActive(!challenge);
    if (i_imgChallenge)
        i_imgChallenge->gameObject()->SetActive(challenge);
    const int32_t stars = run ? run->EarnStars() : 0;
    for (size_t i = 0; i < i_trfStarHolder.size(); ++i)
        if (i_trfStarHolder[i])
            i_trfStarHolder[i]->gameObject()->SetActive(static_cast<int32_t>(i) < stars);
}

void Result::OnHidden()
{
    // Every way out gives the cat back, once, before the lobby or the next run wants the models.
    if (i_objResultCharacterModelUI)
        i_objResultCharacterModelUI->OnPreClose();
    if (i_objScore)
        i_objScore->StopEffect();
}

bool Result::LeaveOnce()
{
    // Two taps in one frame (or the back key and a tap) both reach the buttons before the screen is drawn
    // again: only the first leaves, so a run is not started twice nor a stage skipped.
    return PopAndHide();
}

void Result::OnClick_Home()
{
    if (!LeaveOnce())
        return;
    ToLobby();
}

void Result::OnClick_Me()
{
    if (!LeaveOnce())
        return;
    ToLobbyTab(ILobbyUI::TabScreen::CharacterSetting, 0);
}

void Result::OnClick_Shop()
{
    if (!LeaveOnce())
        return;
    ToLobbyTab(ILobbyUI::TabScreen::Store, 0);
}

void Result::OnClick_Store()
{
    if (!LeaveOnce())
        return;
    ToLobbyTab(ILobbyUI::TabScreen::Store, 1);
}

void Result::OnClick_Play()
{
    if (!LeaveOnce())
        return;
    StartNextRun();
}

void Result::OnClick_PlayNextStage()
{
    if (!LeaveOnce())
        return;
    DynamicPlatform* track = DynamicPlatform::Instance();
    // The screen has already closed by now, so without a track the lobby is the way left.
    if (!track) {
        ToLobby();
        return;
    }
    const int stages = StageDataManager::Instance().GetMaximumNumberOfStages();
    // Compared before the step, so a stage number far out of range cannot overflow.
    if (track->current_stageID_ < stages - 1) {
        ++track->current_stageID_;
        StartNextRun();
        return;
    }
    // At the last stage or past it, the number is pulled back to the last index: with 10 stages,
    // 12 becomes 9. With no stages the max gives 0, not -1.
    track->current_stageID_ = std::max(stages - 1, 0);
    ToLobby();
}

void Result::OnClick_AdRewardVideo()
{
    UIManager* ui = UIManager::Instance();
    if (!ui || !m_bOpened || m_bAdPending)
        return;
    // One ad at a time: a second tap before the first ad answers would be paid twice. Offline nothing
    // answers, so nothing is pending.
    m_bAdPending = DeviceIsOnline();
    // The callback holds a Ref and tests it, as the ad may answer after the screen is gone; the
    // reward is paid even then.
    engine::Ref<Result> self(this);
    ui->ShowAdRewardVideo(
        [self](eRewardAdResult result) {
            // Cleared on every result, so an ad that did not succeed can be asked for again.
            if (self)
                self->m_bAdPending = false;
            if (result != eRewardAdResult::SUCCESS)
                return;
            // Read again at payout: the player gets what is configured when the ad ends, or
            // nothing if the entry is gone.
            const std::optional<AdRewardConfig> reward = AdRewardConfig::Read(kAdRewardKey);
            if (!reward)
                return;
            Inventory::Instance().AddItem(reward->itemId, reward->count);
            PopupManager* popups = PopupManager::Instance();
            if (ADRewardPopup* popup = popups ? popups->adRewardPopup() : nullptr)
                popup->Open(reward->itemId, reward->count);
        },
        false);
}

} // namespace zib
