/*
 * Shows one popup with two views, the consent question and the quit question, and switches between
 * them by toggling button groups and texts. The open type picks the consent buttons and decides
 * what a refusal or the back key does. The answer travels through the stored agreement: the button
 * handlers write it and Close reads it back for the callback, so the order of those two calls
 * decides what the callback hears.
 */
#include "app/startup/GDPR.hpp"

#include <utility>

#include "app/services/AN_QuitHelper.hpp"
#include "app/startup/Loading.hpp"
#include "data/prefs/SharedData.hpp"
#include "engine/core/GameObject.hpp"
#include "library/util/GameObjectTool.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/platform/Services.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/Text.hpp"

namespace zib {

namespace {

void SetShown(const Ref<engine::GameObject>& object, bool shown) { GameObjectTool::SetActive(object.get(), shown); }

void SetAgreed(bool agreed)
{
    // Without shared state the answer is dropped, and Agreed() is false too, so Close reports
    // CANCEL.
    if (SharedData* shared = SharedData::Instance())
        shared->SetGDPRAgreed(agreed);
}

bool Agreed()
{
    const SharedData* shared = SharedData::Instance();
    return shared && shared->isGDPRAgreed();
}

} // namespace

void GDPR::Open(OpenType openType, ON_CLOSE_GDPRPOPUP fnOnClosePopup)
{
    // Read before Show() changes it: opening an open popup swaps type and callback but must not
    // push it on the stack twice. The earlier callback is dropped without being called.
    const bool wasOpen = IsOpen();
    m_quitting = false;
    m_openType = openType;
    m_fnOnClosePopup = std::move(fnOnClosePopup);
    Show();
    if (!wasOpen)
        PushSelf();
    ShowConsentView();
}

void GDPR::ShowConsentView()
{
    m_quitView = false;
    SetShown(i_objCloseButton, false);
    SetShown(i_objQuitButton, false);
    SetShown(i_objTitleButton, m_openType == OpenType::Tile);
    SetShown(i_objOptionButton, m_openType == OpenType::Option);
    if (i_txtTitle)
        i_txtTitle->SetText(gdprTitleText);
    if (i_txtContent) {
        i_txtContent->SetText(gdprContentText);
        i_txtContent->SetAlignment(engine::TextAnchor::UpperLeft);
    }
}

void GDPR::ShowQuitView()
{
    m_quitView = true;
    SetShown(i_objCloseButton, false);
    SetShown(i_objTitleButton, false);
    SetShown(i_objOptionButton, false);
    SetShown(i_objQuitButton, true);
    if (i_txtTitle)
        i_txtTitle->SetText(quitTitleText);
    if (i_txtContent) {
        i_txtContent->SetText(quitContentText);
        i_txtContent->SetAlignment(engine::TextAnchor::MiddleCenter);
    }
}

void GDPR::Close()
{
    // A second click on a closing popup stops here, so a callback runs at most once for each Open.
    if (!IsOpen())
        return;
    PopSelf();
    Hide();
    // Taken out first: the callback may open the popup again with another.
    ON_CLOSE_GDPRPOPUP callback = std::exchange(m_fnOnClosePopup, nullptr);
    if (callback)
        callback(Agreed() ? RESULT::OK : RESULT::CANCEL);
}

void GDPR::OnClick_Agree()
{
    SetAgreed(true);
    Close();
}

void GDPR::OnClick_Disagree(bool isClose)
{
    // At start-up both disagree variants mean the same, so isClose is not looked at.
    if (m_openType == OpenType::Tile) {
        SetAgreed(false);
        Close();
        return;
    }
    // Only the view changes: the popup stays open and the callback waits for the quit question's
    // answer.
    if (!isClose) {
        ShowQuitView();
        return;
    }
    // The settings keep running: the callback hears the agreement as it stood, then it is withdrawn, so the
    // next start in a consent country asks again.
    Close();
    SetAgreed(false);
}

void GDPR::OnClick_Quit_Yes()
{
    // Stored before closing, so the callback hears CANCEL; nothing here ends the game itself.
    SetAgreed(false);
    Close();
}

// Leaves the agreement as stored, so a player who had agreed is reported as OK.
void GDPR::OnClick_Quit_No() { Close(); }

void GDPR::OnClick_LearnMore()
{
    const std::string host = engine::Settings::GetString("urls.privacy_host");
    engine::Services::GetUrlOpener().Open(host + Loading::PRIVACY_PAGE_PATH);
}

void GDPR::OnClick_BackButton()
{
    if (m_openType == OpenType::Option) {
        Close();
        return;
    }
    // Further back presses during the one-second wait must not start a second routine.
    if (!m_quitting)
        StartRoutine(SaveAndQuit());
}

engine::Routine GDPR::SaveAndQuit()
{
    m_quitting = true;
    engine::KeyValueStore::Main().Save();
    co_await engine::Seconds(1.0f);
    AN_QuitHelper::Quit();
}

} // namespace zib
