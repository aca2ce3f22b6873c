#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "ui/frame/ConfirmPopup.hpp"
#include "ui/frame/ScreenFronts.hpp"
#include "ui/frame/UIScreen.hpp"

namespace engine {
class Text;
}

namespace zib {

class SelectLanguagePopup;

// The lobby's settings: music and effects on or off, the language (a change restarts the game), the player's
// id, the support and social pages, the privacy options, sign-in, cloud save and load (a load restarts the
// game), the reward check and the country list.
class Setting final : public UIScreen, public ISettingScreen {
public:
    // Scene values.
    engine::Ref<engine::Text> i_txtTitle;
    engine::Ref<engine::Text> i_txtBGM;
    engine::Ref<engine::Text> i_txtEffect;
    engine::Ref<engine::Text> i_txtLanguage;
    engine::Ref<engine::Text> i_txtUserID;
    engine::Ref<engine::Text> i_txtSuppot;
    engine::Ref<engine::Text> i_txtGoogle;
    engine::Ref<engine::Text> i_txtVersion;
    engine::Ref<engine::Text> i_txtDone;
    engine::Ref<GameObject> i_objBGMCheck;
    engine::Ref<GameObject> i_objEffectCheck;
    engine::Ref<GameObject> i_objGoogleButton;
    engine::Ref<GameObject> i_objGDPRButton;
    engine::Ref<SelectLanguagePopup> m_Language;

    // The settings that name the outside pages.
    static constexpr std::string_view kSupportHostSetting = "urls.support_host";
    static constexpr std::string_view kSocialPageSetting = "urls.social_page";

    Setting() = default;
    Setting(const Setting&) = delete;

    void Open() override { UIScreen::Open(); }
    void Close() override;
    void CloseForce() override { UIScreen::CloseForce(); }
    void UpdateUI();

    void OnClick_Close() { Close(); }
    void OnClick_BGMSound();
    void OnClick_EffectSound();
    void OnClick_Language();
    void OnClick_UserId() {}
    void OnClick_Suppot();
    void OnClick_FacebookPage();
    void OnClick_GDPR();
    void OnClick_Google();
    void OnClick_CloudSave();
    void OnClick_CloudLoad();
    void OnClick_CheckProcess();
    void OnClick_Country();
    // Loads the scene "Restart" (the game starts again in the lobby).
    static void ReStart();

    // A cloud load is in flight (asked, not yet answered or dropped).
    bool IsCloudLoadRunning() const { return m_cloudLoadRunning; }

protected:
    void Awake() override;
    void OnOpen() override { UpdateUI(); }

private:
    void OnCloudLoadAnswer(ConfirmPopup::RESULT eResult);
    void OnCloudLoadResult(bool bSuccess);

    bool m_cloudLoadRunning = false;
    bool m_cloudLoadSucceeded = false;
};

} // namespace zib
