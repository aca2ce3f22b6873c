/*
 * Passes the game services' display requests on to the shared popups, looking each popup up again
 * on every call, so a call made while it does not exist simply does nothing.
 */
#include "app/services/GameCenterPresenter.hpp"

#include <memory>

#include "library/localization/LocalizationManager.hpp"
#include "ui/frame/ConfirmPopup.hpp"
#include "ui/frame/LoadingIndicator.hpp"
#include "ui/frame/PopupManager.hpp"

namespace zib {

namespace {

// Folds a missing popup manager and a missing indicator into one null, so callers need a single
// test.
LoadingIndicator* Busy()
{
    PopupManager* popups = PopupManager::Instance();
    return popups ? popups->loadingIndicator() : nullptr;
}

} // namespace

void GameCenterPresenter::OpenBusy()
{
    if (LoadingIndicator* busy = Busy())
        busy->Open();
}

void GameCenterPresenter::CloseBusy()
{
    if (LoadingIndicator* busy = Busy())
        busy->Close();
}

void GameCenterPresenter::ShowNotice(std::string_view phraseId)
{
    // The null callback means nobody hears when the player presses OK.
    if (ConfirmPopup* confirm = ConfirmPopup::Instance())
        confirm->Open("", LocalizationManager::Instance().GetText("UI", phraseId), nullptr, ConfirmPopup::BUTTON_TYPE::OK);
}

void GameCenterPresenter::Install() { GameCenterManager::SetPresenter(std::make_shared<GameCenterPresenter>()); }

} // namespace zib
