#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/BackButtonHandler.hpp"
#include "ui/frame/ConfirmPopup.hpp"
#include "ui/frame/ScreenFronts.hpp"

namespace engine {
class Image;
class Text;
}

namespace zib {

class TabManager;

// The lobby's root: its canvas and main panel. It sits on the back-key stack while the lobby is open; the
// stack tells it when its main panel comes on top or goes under another screen, and it raises the two
// main-panel events on each. The back key on the main panel asks whether to quit. Its buttons: the start of
// a run, the rewarded ad, the cross-promotion panel and the publisher's page.
class LobbyUIManager final : public Component, public BackButtonHandler::ILobbyReceiver, public ILobbyUI {
public:
    // The key and value table's reward of the lobby's ad ("PEANUT:1").
    static constexpr const char* configKey = "AdReward_Lobby";
    // A second press of the ad button within this many seconds of game time is ignored.
    static constexpr float kAdButtonGuardSeconds = 1.5f;

    // Scene values.
    engine::Ref<GameObject> i_cvsLobby;
    engine::Ref<GameObject> i_objMain;
    // The character screens (CharacterSetting).
    engine::Ref<TabManager> i_objCharacterSetting;
    // The rewarded-ad button: its icon, count and captions, and the button itself (hidden with a bad reward).
    engine::Ref<engine::Image> i_imgAd;
    engine::Ref<engine::Text> i_txtAdCount;
    engine::Ref<engine::Text> i_txtAdInfo;
    engine::Ref<engine::Text> i_txtAdInfo_free;
    engine::Ref<GameObject> i_objAdButton;

    // The reward text split at ':' (item name, count), as read last.
    std::vector<std::string> configValues;
    // Game time of the last ad press that started an ad; below zero before the first.
    float last_time_ad_button_clicked_ = -kAdButtonGuardSeconds;

    LobbyUIManager() = default;
    LobbyUIManager(const LobbyUIManager&) = delete;

    static LobbyUIManager* Instance() { return s_instance.get(); }
    static engine::Event<>& Event_OnLobbyMainShow();
    static engine::Event<>& Event_OnLobbyMainHide();

    // ILobbyUI.
    void OpenLobbyUI() override;
    void CloseLobbyUI() override;
    void OpenTabScreen(TabScreen screen, int32_t tab) override;
    // The lobby opens on its main panel: the settings, the character screens and the store are hidden without
    // touching the back-key stack, and the ad button is filled.
    void Init();
    void CloseLobbyUIForce();

    // The back-key stack.
    void OnLobbyMainShow() override;
    void OnLobbyMainHide() override;
    void OnClick_BackButton() override;

    // The start button: the first stage not yet cleared (the last once all are), then the run. The challenge
    // flag stays as the stage screen last set it.
    void OnClick_StartGame();
    void OnClose_ConfirmExitPopup(ConfirmPopup::RESULT eResult);
    // The ad button: the reward's icon, count and captions; hidden when the reward cannot be read.
    void SetAdUI();
    void OnClick_AdRewardVideo();
    void OnClick_MoreGameOpen();
    // The settings and the weekly hunt (popups of the store's folder, through PopupManager).
    void OnClick_Setting();
    void OnClick_WeeklyHunt();
    void OnClick_OrvaleCallshop();

    // The store's tab screen (PopupManager's i_objStore).
    static TabManager* Store();

    // The restart: both events' handlers and the instance go.
    static void DataClear();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnAdRewardResult(eRewardAdResult result);

    static inline engine::Ref<LobbyUIManager> s_instance;
};

} // namespace zib
