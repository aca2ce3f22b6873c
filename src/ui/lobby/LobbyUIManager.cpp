/*
 * Runs the lobby: it opens and closes the canvas, sends button taps on to popups, tab screens and
 * the start of a run, and handles the rewarded-ad offer. OpenLobbyUI puts the lobby on the
 * back-button stack, shows the canvas and has Init reset what lies on it; CloseLobbyUI takes the
 * entry off and hides the canvas. The ad path runs from SetAdUI through the tap to
 * OnAdRewardResult, and both ends read the same configKey. Callbacks that may come back later hold
 * a Ref to the lobby and test it first.
 */
#include "ui/lobby/LobbyUIManager.hpp"

#include <algorithm>
#include <limits>

#include "data/content/EtcConfigManager.hpp"
#include "data/content/StageDataManager.hpp"
#include "data/hooks/IAnalyticsEvent.hpp"
#include "data/hooks/IDeviceNetwork.hpp"
#include "data/item/Inventory.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/prefs/PlayerPrefsLong.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/platform/Services.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "library/util/StringUtil.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/resources/ResourceManager.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "ui/frame/ADRewardPopup.hpp"
#include "ui/frame/AdRewardConfig.hpp"
#include "ui/frame/ExitPopup.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/TabManager.hpp"
#include "ui/frame/UIManager.hpp"
#include "ui/lobby/LobbyWidgetSupport.hpp"

namespace zib {

namespace {

// The rewarded-ad counts at which the lobby reports a milestone.
constexpr int64_t kAdMilestones[] = {1, 2, 3, 4, 5, 10, 15, 20, 30, 40};

std::string Phrase(const char* id) { return LocalizationManager::Instance().GetText("UI", id); }

// Labels are optional scene values: one that is not bound is skipped.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value)
{
    if (text)
        text->SetText(value);
}

} // namespace

engine::Event<>& LobbyUIManager::Event_OnLobbyMainShow() { return GameUIEvents::Event_OnLobbyMainShow(); }
engine::Event<>& LobbyUIManager::Event_OnLobbyMainHide() { return GameUIEvents::Event_OnLobbyMainHide(); }

void LobbyUIManager::Awake()
{
    s_instance = this;
    // The lobby's cat in the run's world idles quietly while the character screens are up.
    ZibRunnerController::characterSettingShown = [] {
        // The lobby is looked up at each call rather than captured, so the answer is simply false
        // when there is none.
        LobbyUIManager* lobby = Instance();
        return lobby && lobby->i_objCharacterSetting && lobby->i_objCharacterSetting->IsOpen();
    };
}

void LobbyUIManager::OnDestroy()
{
    // Only the lobby that is still registered clears the shared state. If a newer one has already
    // run Awake, its instance and its callback must stay.
    if (s_instance.get() == this) {
        s_instance = nullptr;
        ZibRunnerController::characterSettingShown = nullptr;
    }
}

// Drops every listener of both events, so whoever needs them must subscribe again afterwards.
void LobbyUIManager::DataClear()
{
    Event_OnLobbyMainShow().Clear();
    Event_OnLobbyMainHide().Clear();
    s_instance = nullptr;
}

// Null when there is no popup manager or no store is found, so callers test the result.
TabManager* LobbyUIManager::Store()
{
    PopupManager* popups = PopupManager::Instance();
    return popups ? PopupManager::Find<TabManager>(popups->i_objStore) : nullptr;
}

void LobbyUIManager::OpenLobbyUI()
{
    // Opened twice (the lobby asked for while it is open), it is still on the stack once.
    if (BackButtonHandler* back = BackButtonHandler::Instance(); back && !back->Contains(this))
        back->Push(this, false);
    if (i_cvsLobby)
        i_cvsLobby->SetActive(true);
    Init();
}

// Force-closes the settings, the character screens and the store without asking whether they are
// open, and reads the ad offer afresh. It runs at every opening, also when the lobby is already on
// the stack.
void LobbyUIManager::Init()
{
    if (i_objMain)
        i_objMain->SetActive(true);
    if (PopupManager* popups = PopupManager::Instance())
        if (ISettingScreen* setting = PopupManager::Find<ISettingScreen>(popups->i_objSetting))
            setting->CloseForce();
    if (i_objCharacterSetting)
        i_objCharacterSetting->CloseForce();
    if (TabManager* store = Store())
        store->CloseForce();
    SetAdUI();
}

void LobbyUIManager::CloseLobbyUI()
{
    if (BackButtonHandler* back = BackButtonHandler::Instance())
        back->Pop(this);
    CloseLobbyUIForce();
}

// Leaves the back-button stack alone; CloseLobbyUI takes the lobby's entry off before it comes
// here.
void LobbyUIManager::CloseLobbyUIForce()
{
    if (i_cvsLobby)
        i_cvsLobby->SetActive(false);
}

void LobbyUIManager::OpenTabScreen(TabScreen screen, int32_t tab)
{
    // Any value other than CharacterSetting leads to the store.
    TabManager* target = screen == TabScreen::CharacterSetting ? i_objCharacterSetting.get() : Store();
    if (!target) {
        Log::Error("LobbyUIManager: no tab screen ", static_cast<int>(screen), " in this lobby");
        return;
    }
    target->Open(tab, false);
}

void LobbyUIManager::OnLobbyMainShow()
{
    // The panel is active before the event goes out, so listeners already find it shown.
    // Activating it also enables LobbyCharacter, which takes the cat and toy models at the end of
    // the frame.
    if (i_objMain)
        i_objMain->SetActive(true);
    Event_OnLobbyMainShow().Raise();
}

void LobbyUIManager::OnLobbyMainHide()
{
    // Disabling the panel also makes LobbyCharacter give the shared models back to the run.
    if (i_objMain)
        i_objMain->SetActive(false);
    Event_OnLobbyMainHide().Raise();
}

void LobbyUIManager::OnClick_BackButton()
{
    ConfirmPopup* confirm = ConfirmPopup::Instance();
    if (!confirm)
        return;
    // The popup may answer after the lobby is gone, so the callback tests this Ref instead of
    // using a bare pointer.
    engine::Ref<LobbyUIManager> self(this);
    confirm->Open(Phrase("EXIT_TITLE"), Phrase("EXIT_ASK"),
                  [self](ConfirmPopup::RESULT r) {
                      if (self)
                          self->OnClose_ConfirmExitPopup(r);
                  },
                  ConfirmPopup::BUTTON_TYPE::Exit);
}

void LobbyUIManager::OnClose_ConfirmExitPopup(ConfirmPopup::RESULT eResult)
{
    // Any other answer leaves the game running.
    if (eResult == ConfirmPopup::RESULT::OK)
        ExitPopup::SaveAndQuit();
}

void LobbyUIManager::OnClick_StartGame()
{
    // Without a track there is no stage to choose, and the start below still goes ahead.
    if (DynamicPlatform* track = DynamicPlatform::Instance()) {
        const int32_t stages = StageDataManager::Instance().GetMaximumNumberOfStages();
        if (stages <= 0) {
            // Nothing to clamp into: the run refuses to start on its own and says why.
            Log::Error("LobbyUIManager: the stage table is empty; the run starts on stage 0");
            track->current_stageID_ = 0;
        } else {
            // The stored value has 64 bits, so it is brought into the int32_t range before the
            // cast; a plain cast could turn a huge value into a wrong stage. The second clamp
            // keeps it inside the table: with 20 stages, a value of 7 starts stage 7, 20 starts
            // stage 19 and -1 starts stage 0.
            const int64_t cleared = std::clamp<int64_t>(MyInfo::Instance().ClearTopStage(), 0,
                                                        std::numeric_limits<int32_t>::max());
            track->current_stageID_ = engine::Mathf::Clamp(static_cast<int>(cleared), 0, stages - 1);
        }
    }
    if (UIManager* ui = UIManager::Instance())
        ui->StartGame(false);
}

void LobbyUIManager::SetAdUI()
{
    // The setting is read in two forms: the parsed reward decides whether there is an offer and
    // which icon it has, while the raw pieces between the colons serve the count label.
    const std::optional<AdRewardConfig> reward = AdRewardConfig::Read(configKey);
    // Emptied first because SetAdUI runs at every opening and would otherwise append to the old
    // pieces.
    configValues.clear();
    for (std::string_view piece : StringUtil::Split(EtcConfigManager::Instance().GetString(configKey), ":"))
        configValues.emplace_back(piece);
    // A reward that cannot be read grants nothing: the offer is not shown at all.
    if (i_objAdButton)
        i_objAdButton->SetActive(reward.has_value());
    if (!reward)
        return;
    if (i_imgAd) {
        // A run hides the icon when it starts (it is the run manager's ad diamond).
        i_imgAd->gameObject()->SetActive(true);
        i_imgAd->SetSprite(ResourceManager::Instance().GetIcon(reward->itemId));
    }
    // The second piece is shown as it is written: the pieces "COIN" and "50" give "x50". With
    // fewer than two pieces the parsed count is shown instead.
    SetText(i_txtAdCount, engine::Format("x{0}", configValues.size() > 1 ? configValues[1] : std::to_string(reward->count)));
    SetText(i_txtAdInfo, Phrase("ADS_BUTTON_TEXT"));
    SetText(i_txtAdInfo_free, Phrase("ADS_BUTTON_FREE_TEXT"));
}

void LobbyUIManager::OnClick_AdRewardVideo()
{
    const float now = engine::Time::time();
    // A tap inside the guard time is dropped before the stamp below, so repeated tapping does not
    // prolong the wait.
    if (now < last_time_ad_button_clicked_ + kAdButtonGuardSeconds)
        return;
    last_time_ad_button_clicked_ = now;
    UIManager* ui = UIManager::Instance();
    if (!ui)
        return;
    engine::Ref<LobbyUIManager> self(this);
    ui->ShowAdRewardVideo(
        [self](eRewardAdResult result) {
            if (self)
                self->OnAdRewardResult(result);
        },
        true);
}

void LobbyUIManager::OnAdRewardResult(eRewardAdResult result)
{
    // Only a SUCCESS result pays out and counts as a watched ad.
    if (result != eRewardAdResult::SUCCESS)
        return;
    // Read again: the table may have changed while the ad played.
    const std::optional<AdRewardConfig> reward = AdRewardConfig::Read(configKey);
    // A reward that can no longer be read pays nothing, and the ad is not counted.
    if (!reward)
        return;
    // The items are granted before the popup is looked up, so a missing popup costs only the
    // display, not the reward.
    Inventory::Instance().AddItem(reward->itemId, reward->count);
    if (PopupManager* popups = PopupManager::Instance())
        if (ADRewardPopup* popup = popups->adRewardPopup())
            popup->Open(reward->itemId, reward->count);
    PlayerPrefsLong& counter = *MyInfo::Instance().m_pplFirbase_RewardADCnt;
    counter.SetValue(counter.Value() + 1);
    const int64_t count = counter.Value();
    // The count must match a milestone exactly: the tenth ad logs "AD_Dia_10", while the sixth, or
    // one past 40, logs nothing.
    if (std::find(std::begin(kAdMilestones), std::end(kAdMilestones), count) != std::end(kAdMilestones))
        IAnalyticsEvent::Log("AD_Dia_" + std::to_string(count));
}

void LobbyUIManager::OnClick_Setting()
{
    if (PopupManager* popups = PopupManager::Instance())
        LobbyWidget::OpenPopup(popups->i_objSetting, "settings");
}

void LobbyUIManager::OnClick_WeeklyHunt()
{
    if (PopupManager* popups = PopupManager::Instance())
        LobbyWidget::OpenPopup(popups->i_objWeeklyEvent, "weekly hunt");
}

void LobbyUIManager::OnClick_MoreGameOpen()
{
    // The connection is tested first: offline, the player gets a notice and the panel is not
    // tried. Online without a panel, only the log tells of it.
    if (DeviceIsOnline()) {
        if (IMoreGamePanel* panel = Hook<IMoreGamePanel>::Get())
            panel->Open();
        else
            Log::Error("LobbyUIManager: no cross-promotion panel installed");
        return;
    }
    // The notice has a single OK button and no callback, since nothing depends on the answer.
    if (ConfirmPopup* confirm = ConfirmPopup::Instance())
        confirm->Open("", Phrase("NOTIFY_NETWORK_CONNECT"), nullptr, ConfirmPopup::BUTTON_TYPE::OK);
}

void LobbyUIManager::OnClick_OrvaleCallshop()
{
    const std::string page = engine::Settings::GetString("urls.publisher_page");
    // An empty setting ends here with a log entry, so the opener never receives an empty address.
    if (page.empty()) {
        Log::Error("LobbyUIManager: the setting urls.publisher_page is empty; the publisher's page cannot open");
        return;
    }
    // No store app to hand the page to on this platform: the page opens in the browser, as it does on a
    // phone whose store app cannot take it.
    if (!engine::Services::GetUrlOpener().Open(page))
        Log::Error("LobbyUIManager: the publisher's page ", page, " could not be opened");
}

} // namespace zib
