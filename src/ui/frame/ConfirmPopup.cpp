/*
 * Runs one shared dialog whose text, buttons and callback are replaced on each use. Open and
 * ChangeContent both pass through Fill and then Show, but of the two only Open puts the dialog on
 * the back-key stack. A click ends in Report, directly when that button's next-flag is set and
 * otherwise by way of Close. The stored callback outlives the answer, until the next Fill or
 * DataClear replaces it.
 */
#include "ui/frame/ConfirmPopup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "library/localization/LocalizationManager.hpp"

namespace zib {

namespace {

void SetActive(const engine::Ref<GameObject>& go, bool on)
{
    if (go)
        go->SetActive(on);
}

} // namespace

void ConfirmPopup::Awake()
{
    ClaimInstance(this);
    if (!i_objRoot)
        i_objRoot = i_objConfirmPopup;
    // The button labels are written once, on waking; Fill later changes just the title and the
    // contents.
    const LocalizationManager& phrases = LocalizationManager::Instance();
    for (const auto& label : i_txtOK)
        if (label)
            label->SetText(phrases.GetText("UI", "BUTTON_CONFIRM"));
    for (const auto& label : i_txtCancel)
        if (label)
            label->SetText(phrases.GetText("UI", "EXIT_CANCEL"));
    // Opened before it woke (a message at start-up): the message stays.
    if (!m_fnOnCloseConfirmPopup && !m_bOpened)
        Root()->SetActive(false);
}

void ConfirmPopup::OnDestroy() { ReleaseInstance(this); }

void ConfirmPopup::DataClear()
{
    // With the callback emptied, a button pressed after the restart reports to nobody.
    if (ConfirmPopup* popup = Instance()) {
        popup->m_fnOnCloseConfirmPopup = nullptr;
        popup->ReleaseInstance(popup);
    }
}

void ConfirmPopup::Open(std::string_view strTitle, std::string_view strContents,
                        ON_CLOSE_CONFIRMPOPUP fnOnCloseConfirmPopup, BUTTON_TYPE eButtonType, bool isNextOK,
                        bool isNextCancel)
{
    // Open can run before Awake has set the root, so the same fallback is repeated here.
    if (!i_objRoot)
        i_objRoot = i_objConfirmPopup;
    // Open over an open dialog replaces its message; it is on the stack once.
    if (!m_bOpened)
        PushSelf();
    Fill(strTitle, strContents, std::move(fnOnCloseConfirmPopup), eButtonType, isNextOK, isNextCancel, true);
    Show();
}

void ConfirmPopup::ChangeContent(std::string_view strTitle, std::string_view strContents,
                                 ON_CLOSE_CONFIRMPOPUP fnOnCloseConfirmPopup, BUTTON_TYPE eButtonType, bool isNextOK,
                                 bool isNextCancel)
{
    Fill(strTitle, strContents, std::move(fnOnCloseConfirmPopup), eButtonType, isNextOK, isNextCancel, false);
    Show();
}

void ConfirmPopup::Fill(std::string_view strTitle, std::string_view strContents, ON_CLOSE_CONFIRMPOPUP fn,
                        BUTTON_TYPE type, bool isNextOK, bool isNextCancel_, bool touchExitGroup)
{
    m_fnOnCloseConfirmPopup = std::move(fn);
    if (i_txtTitle)
        i_txtTitle->SetText(strTitle);
    if (i_txtContents)
        i_txtContents->SetText(strContents);
    // Both flags are overwritten on each fill, so a next-flag lasts for one message: a callback
    // that refills the dialog with the defaults makes the following click close it.
    isNextOk = isNextOK;
    isNextCancel = isNextCancel_;
    switch (type) {
    case BUTTON_TYPE::CANCEL_OK:
        SetActive(i_objButtonType_CancelOK, true);
        SetActive(i_objButtonType_OK, false);
        // Open passes true, which clears a quit group left on by an earlier use; ChangeContent
        // passes false.
        if (touchExitGroup)
            SetActive(i_objButtonType_Exit, false);
        break;
    case BUTTON_TYPE::OK:
        SetActive(i_objButtonType_CancelOK, false);
        SetActive(i_objButtonType_OK, true);
        if (touchExitGroup)
            SetActive(i_objButtonType_Exit, false);
        break;
    case BUTTON_TYPE::Exit:
        SetActive(i_objButtonType_CancelOK, false);
        SetActive(i_objButtonType_OK, false);
        SetActive(i_objButtonType_Exit, true);
        break;
    case BUTTON_TYPE::MAX:
        // The groups of the previous use stay.
        break;
    }
}

void ConfirmPopup::Report(RESULT eResult)
{
    // A copy: the callback may open the dialog again and store another one.
    ON_CLOSE_CONFIRMPOPUP fn = m_fnOnCloseConfirmPopup;
    if (fn)
        fn(eResult);
}

void ConfirmPopup::OnClick_OK()
{
    // With the flag set nothing is popped or hidden, so the callback has to refill or close the
    // dialog itself.
    if (isNextOk)
        Report(RESULT::OK);
    else
        Close(RESULT::OK);
}

void ConfirmPopup::OnClick_Cancel()
{
    if (isNextCancel)
        Report(RESULT::CANCEL);
    else
        Close(RESULT::CANCEL);
}

void ConfirmPopup::Close(RESULT eResult)
{
    // When PopAndHide returns false the callback is not called.
    if (PopAndHide())
        Report(eResult);
}

} // namespace zib
