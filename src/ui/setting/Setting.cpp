/*
 * Runs the settings screen: UpdateUI redraws it from the sound manager, the player info, the
 * shared data and the game center, and the click handlers change those and redraw where needed.
 * Cloud save is a single request behind an overlay. Cloud load goes in steps, from the question
 * through OnCloudLoadAnswer to OnCloudLoadResult, with m_cloudLoadRunning barring a second load
 * until the result is in. A successful load ends in ReStart, which the language popup uses too.
 */
#include "ui/setting/Setting.hpp"

#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/prefs/SharedData.hpp"
#include "data/progress/MyInfo.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Settings.hpp"
#include "engine/platform/Services.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/ui/Text.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "run/sound/SoundManager.hpp"
#include "ui/frame/ConnectOverlay.hpp"
#include "ui/frame/LoadingIndicator.hpp"
#include "ui/frame/PlatformFronts.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/setting/SelectLanguagePopup.hpp"
#include "ui/setting/SettingTasks.hpp"

namespace zib {

namespace {

std::string Phrase(const char* id) { return LocalizationManager::Instance().GetText("UI", id); }

void SetPhrase(const Ref<engine::Text>& text, const char* id)
{
    if (text)
        text->SetText(Phrase(id));
}

// Shows a translated message with just an OK button and no callback; without a dialog the message
// is dropped.
void Notice(const char* id)
{
    if (ConfirmPopup* confirm = ConfirmPopup::Instance())
        confirm->Open("", Phrase(id), nullptr, ConfirmPopup::BUTTON_TYPE::OK);
}

// Missing shared data counts as offline, so the cloud actions stop early with the network notice.
bool IsOnline()
{
    const SharedData* shared = SharedData::Instance();
    return shared && shared->isOnline();
}

// Null both without a popup manager and when the manager has no indicator, so callers need to test
// only one pointer.
LoadingIndicator* Busy()
{
    PopupManager* popups = PopupManager::Instance();
    return popups ? popups->loadingIndicator() : nullptr;
}

ConnectOverlay* Connect()
{
    PopupManager* popups = PopupManager::Instance();
    return popups ? popups->connectOverlay() : nullptr;
}

void OpenPage(const std::string& url)
{
    if (url.empty()) {
        Log::Warning("settings: no address for this page in the settings");
        return;
    }
    engine::Services::GetUrlOpener().Open(url);
}

} // namespace

void Setting::Awake()
{
    if (i_txtVersion)
        if (const SharedData* shared = SharedData::Instance())
            i_txtVersion->SetText(shared->versionInfo);
    if (i_objGoogleButton)
        i_objGoogleButton->SetActive(false);
    UIScreen::Awake();
}

void Setting::Close()
{
    // The language popup is closed first, so it does not stay open after the settings behind it
    // have gone.
    if (m_Language && m_Language->IsOpen())
        m_Language->Close();
    UIScreen::Close();
}

void Setting::UpdateUI()
{
    SetPhrase(i_txtTitle, "SETTING_TITLE");
    SetPhrase(i_txtDone, "SETTING_DO_DONE");
    SetPhrase(i_txtBGM, "SETTING_BGM_SOUND");
    SetPhrase(i_txtEffect, "SETTING_EFFECT_SOUND");
    SetPhrase(i_txtLanguage, "SETTING_LANGUAGE");
    SetPhrase(i_txtSuppot, "SETTING_SUPPOT");
    const SoundManager* sound = SoundManager::Instance();
    // The mark stands for "off": it shows when IsBGMSound is false, and stays hidden when there is
    // no sound manager to ask. The effects mark below follows the same rule.
    if (i_objBGMCheck)
        i_objBGMCheck->SetActive(sound && !sound->IsBGMSound());
    if (i_objEffectCheck)
        i_objEffectCheck->SetActive(sound && !sound->IsEffectSound());
    if (i_txtUserID)
        i_txtUserID->SetText(MyInfo::Instance().UserID());
    if (i_objGDPRButton) {
        const SharedData* shared = SharedData::Instance();
        i_objGDPRButton->SetActive(shared && shared->isGDPRCountry);
    }
    if (i_txtGoogle) {
        const IGameCenter* center = Hook<IGameCenter>::Get();
        SetPhrase(i_txtGoogle, center && center->isSignedIn() ? "SETTING_SIGN_OUT" : "SETTING_SIGN_IN");
    }
}

void Setting::OnClick_BGMSound()
{
    if (SoundManager* sound = SoundManager::Instance())
        sound->SwitchBGM();
    // Redrawn after the switch, since UpdateUI reads the mark's state back from the sound manager.
    UpdateUI();
}

void Setting::OnClick_EffectSound()
{
    if (SoundManager* sound = SoundManager::Instance())
        sound->SwitchEffectSound();
    UpdateUI();
}

void Setting::OnClick_Language()
{
    if (m_Language)
        m_Language->Open();
}

void Setting::OnClick_Suppot()
{
    const bool korean = LocalizationManager::Instance().Language() == "Korean";
    const std::string host = engine::Settings::GetString(kSupportHostSetting);
    // An empty host is passed on as it is, so that OpenPage logs a warning; adding the path would
    // make it look like a real address. Otherwise a Korean interface gets "/hc/ko" and the rest
    // get "/hc/en-us".
    OpenPage(host.empty() ? host : host + (korean ? "/hc/ko" : "/hc/en-us"));
}

void Setting::OnClick_FacebookPage() { OpenPage(engine::Settings::GetString(kSocialPageSetting)); }

void Setting::OnClick_GDPR()
{
    IConsentPopup* consent = Hook<IConsentPopup>::Get();
    if (!consent)
        return;
    consent->OpenOption([](ConfirmPopup::RESULT eResult) {
        // Consent withdrawn: the game saves and quits, whatever the player does in the second that follows.
        if (eResult == ConfirmPopup::RESULT::CANCEL)
            if (SettingTasks* tasks = SettingTasks::Instance())
                tasks->SaveAndQuit();
    });
}

void Setting::OnClick_Google()
{
    IGameCenter* center = Hook<IGameCenter>::Get();
    if (!center)
        return;
    if (center->isSignedIn()) {
        center->PlatformLogout();
        UpdateUI();
        return;
    }
    // The login may be answered after this screen is gone, so the callback tests the reference
    // before it redraws.
    engine::Ref<Setting> self(this);
    // The result passed in is ignored, because UpdateUI asks the game center itself which caption
    // fits.
    center->PlatformLogin([self](bool) {
        if (self)
            self->UpdateUI();
    });
}

void Setting::OnClick_CloudSave()
{
    if (!IsOnline()) {
        if (LoadingIndicator* busy = Busy())
            busy->Close();
        Notice("NOTIFY_NETWORK_CONNECT");
        return;
    }
    IGameCenter* center = Hook<IGameCenter>::Get();
    if (!center) {
        Notice("NOTIFY_CLOUD_SAVE_FAIL");
        return;
    }
    ConnectOverlay* overlay = Connect();
    // The overlay takes every touch meanwhile, so one save runs at a time.
    if (overlay && overlay->IsOpen())
        return;
    // Opened before the request, so that an answer arriving at once finds the overlay open and
    // closes it; the other way round it would stay up.
    if (overlay)
        overlay->Open();
    // Captures nothing from this screen and looks the overlay up again, so the overlay closes and
    // the result is reported even if the settings are gone by then.
    center->SaveAndLoadData(true, [](bool bSuccess) {
        if (ConnectOverlay* shown = Connect())
            shown->Close();
        Notice(bSuccess ? "NOTIFY_CLOUD_SAVE_SUCCESS" : "NOTIFY_CLOUD_SAVE_FAIL");
    });
}

void Setting::OnClick_CloudLoad()
{
    // Checked here to avoid asking again during a load, and once more in OnCloudLoadAnswer, as the
    // load begins only after the answer.
    if (m_cloudLoadRunning)
        return;
    if (!IsOnline()) {
        if (LoadingIndicator* busy = Busy())
            busy->Close();
        Notice("NOTIFY_NETWORK_CONNECT");
        return;
    }
    // The question first; the busy indicator (which lies over the dialogs) comes up once the load starts.
    engine::Ref<Setting> self(this);
    if (ConfirmPopup* confirm = ConfirmPopup::Instance())
        confirm->Open("", Phrase("NOTIFY_CLOUD_LOAD"),
                      [self](ConfirmPopup::RESULT eResult) {
                          if (self)
                              self->OnCloudLoadAnswer(eResult);
                      },
                      ConfirmPopup::BUTTON_TYPE::CANCEL_OK, true, false);
}

void Setting::OnCloudLoadAnswer(ConfirmPopup::RESULT eResult)
{
    // A second OK while the load runs starts nothing.
    if (m_cloudLoadRunning)
        return;
    if (eResult != ConfirmPopup::RESULT::OK) {
        if (LoadingIndicator* busy = Busy())
            busy->Close();
        return;
    }
    // What the run held back is written now, before the snapshot takes the table's place (after a load that
    // succeeds nothing may be written: it would put the old values over the snapshot).
    PlayerPrefsManager::Instance().SaveAllForce();
    // Set before the request, because an immediate answer clears it in OnCloudLoadResult; set
    // afterwards, it would stay true and block later loads.
    m_cloudLoadRunning = true;
    // While the load runs only the spinner shows: the dialog's buttons are out of reach until the answer.
    if (ConfirmPopup* confirm = ConfirmPopup::Instance())
        confirm->Hide();
    if (LoadingIndicator* busy = Busy())
        busy->Open();
    IGameCenter* center = Hook<IGameCenter>::Get();
    if (!center) {
        // A missing game center takes the ordinary failure path, which clears the running flag,
        // closes the indicator and tells the player.
        OnCloudLoadResult(false);
        return;
    }
    engine::Ref<Setting> self(this);
    center->SaveAndLoadData(false, [self](bool bSuccess) {
        if (self)
            self->OnCloudLoadResult(bSuccess);
    });
}

// Ends a load, including one that could not start. The running flag is cleared and the indicator
// closed before the message appears, since the indicator would cover the dialog's button.
void Setting::OnCloudLoadResult(bool bSuccess)
{
    m_cloudLoadRunning = false;
    // Kept in a member because the dialog's callback needs it later, when the player presses OK.
    m_cloudLoadSucceeded = bSuccess;
    if (LoadingIndicator* busy = Busy())
        busy->Close();
    ConfirmPopup* confirm = ConfirmPopup::Instance();
    if (!confirm) {
        // With no dialog to wait for, a successful load restarts at once, and a failed one leaves
        // the game as it is.
        if (bSuccess)
            ReStart();
        return;
    }
    engine::Ref<Setting> self(this);
    // Puts the result into the dialog that asked the question. The restart waits for the player's
    // answer and follows only a success; after a failure the callback does nothing.
    confirm->ChangeContent("", Phrase(bSuccess ? "NOTIFY_CLOUD_LOAD_SUCCESS" : "CLOUD_LOAD_NO_DATA"),
                           [self](ConfirmPopup::RESULT) {
                               if (self && self->m_cloudLoadSucceeded)
                                   ReStart();
                           },
                           ConfirmPopup::BUTTON_TYPE::OK, false, false);
}

void Setting::OnClick_CheckProcess()
{
    if (SettingTasks* tasks = SettingTasks::Instance())
        tasks->StartRewardCheck(MyInfo::Instance().UserID());
}

void Setting::OnClick_Country()
{
    PopupManager* popups = PopupManager::Instance();
    // The popup is reached through IPopupFront, so this code does not depend on the Country class;
    // with no popup manager the click does nothing.
    if (auto* country = popups ? PopupManager::Find<IPopupFront>(popups->i_objCountry) : nullptr)
        country->Open();
}

// Static, so the language popup and the dialog callback can restart the game without a Setting
// object.
void Setting::ReStart() { engine::SceneManager::LoadScene("Restart"); }

} // namespace zib
