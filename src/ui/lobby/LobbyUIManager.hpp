#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/BackButtonHandler.hpp"
#include "ui/frame/ConfirmPopup.hpp"
#include "ui/frame/ScreenFronts.hpp"

namespace zib {

// The lobby's root: its canvas and main panel with the start button. It sits on the back-key stack while the
// lobby is open; the stack tells it when its main panel comes on top or goes under another screen, and it
// raises the two main-panel events on each. The back key on the main panel asks whether to quit.
class LobbyUIManager final : public Component, public BackButtonHandler::ILobbyReceiver, public ILobbyUI {
public:
    // Scene values.
    engine::Ref<GameObject> i_cvsLobby;
    engine::Ref<GameObject> i_objMain;

    LobbyUIManager() = default;
    LobbyUIManager(const LobbyUIManager&) = delete;

    static LobbyUIManager* Instance() { return s_instance.get(); }
    static engine::Event<>& Event_OnLobbyMainShow();
    static engine::Event<>& Event_OnLobbyMainHide();

    // ILobbyUI.
    void OpenLobbyUI() override;
    void CloseLobbyUI() override;
    void OpenTabScreen(TabScreen screen, int32_t tab) override;
    // The lobby opens on its main panel.
    void Init();
    void CloseLobbyUIForce();

    // The back-key stack.
    void OnLobbyMainShow() override;
    void OnLobbyMainHide() override;
    void OnClick_BackButton() override;

    // The start button: the first stage not yet cleared (the last once all are), then the run.
    void OnClick_StartGame();
    void OnClose_ConfirmExitPopup(ConfirmPopup::RESULT eResult);

    // The restart: both events' handlers and the instance go.
    static void DataClear();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<LobbyUIManager> s_instance;
};

} // namespace zib
