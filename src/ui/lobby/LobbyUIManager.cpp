#include "ui/lobby/LobbyUIManager.hpp"

#include <algorithm>

#include "data/content/StageDataManager.hpp"
#include "data/progress/MyInfo.hpp"
#include "engine/core/Log.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "ui/frame/ExitPopup.hpp"
#include "ui/frame/UIManager.hpp"

namespace zib {

engine::Event<>& LobbyUIManager::Event_OnLobbyMainShow() { return GameUIEvents::Event_OnLobbyMainShow(); }
engine::Event<>& LobbyUIManager::Event_OnLobbyMainHide() { return GameUIEvents::Event_OnLobbyMainHide(); }

void LobbyUIManager::Awake() { s_instance = this; }

void LobbyUIManager::OnDestroy()
{
    if (s_instance.get() == this)
        s_instance = nullptr;
}

void LobbyUIManager::DataClear()
{
    Event_OnLobbyMainShow().Clear();
    Event_OnLobbyMainHide().Clear();
    s_instance = nullptr;
}

void LobbyUIManager::OpenLobbyUI()
{
    if (BackButtonHandler* back = BackButtonHandler::Instance())
        back->Push(this, false);
    if (i_cvsLobby)
        i_cvsLobby->SetActive(true);
    Init();
}

void LobbyUIManager::Init()
{
    if (i_objMain)
        i_objMain->SetActive(true);
}

void LobbyUIManager::CloseLobbyUI()
{
    if (BackButtonHandler* back = BackButtonHandler::Instance())
        back->Pop(this);
    CloseLobbyUIForce();
}

void LobbyUIManager::CloseLobbyUIForce()
{
    if (i_cvsLobby)
        i_cvsLobby->SetActive(false);
}

void LobbyUIManager::OpenTabScreen(TabScreen screen, int32_t tab)
{
    // The lobby's tab screens come with the lobby's own folder; until one is there, say so.
    Log::Warning("LobbyUIManager: no tab screen ", static_cast<int>(screen), " (tab ", tab, ") in this lobby");
}

void LobbyUIManager::OnLobbyMainShow()
{
    if (i_objMain)
        i_objMain->SetActive(true);
    Event_OnLobbyMainShow().Raise();
}

void LobbyUIManager::OnLobbyMainHide()
{
    if (i_objMain)
        i_objMain->SetActive(false);
    Event_OnLobbyMainHide().Raise();
}

void LobbyUIManager::OnClick_BackButton()
{
    ConfirmPopup* confirm = ConfirmPopup::Instance();
    if (!confirm)
        return;
    const LocalizationManager& phrases = LocalizationManager::Instance();
    engine::Ref<LobbyUIManager> self(this);
    confirm->Open(phrases.GetText("UI", "EXIT_TITLE"), phrases.GetText("UI", "EXIT_ASK"),
                  [self](ConfirmPopup::RESULT r) {
                      if (self)
                          self->OnClose_ConfirmExitPopup(r);
                  },
                  ConfirmPopup::BUTTON_TYPE::Exit);
}

void LobbyUIManager::OnClose_ConfirmExitPopup(ConfirmPopup::RESULT eResult)
{
    if (eResult == ConfirmPopup::RESULT::OK)
        ExitPopup::SaveAndQuit();
}

void LobbyUIManager::OnClick_StartGame()
{
    if (DynamicPlatform* track = DynamicPlatform::Instance()) {
        const int32_t stages = StageDataManager::Instance().GetMaximumNumberOfStages();
        const int64_t cleared = MyInfo::Instance().ClearTopStage();
        track->current_stageID_ = static_cast<int>(std::clamp<int64_t>(cleared, 0, std::max(stages - 1, 0)));
    }
    if (UIManager* ui = UIManager::Instance())
        ui->StartGame(false);
}

} // namespace zib
