/*
 * Each click flips one agreement flag, redraws both boxes and calls Close once both flags are
 * true. Close stores the agreement, when SharedData exists, before it runs the callback given to
 * Open. The back button leaves flags and callback untouched.
 */
#include "app/startup/TermsOfUser.hpp"

#include <utility>

#include "data/prefs/SharedData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "ui/frame/ExitPopup.hpp"

namespace zib {

void TermsOfUser::Open(std::function<void()> callBack)
{
    // Taken before Show so that opening an already open popup replaces the callback but does not
    // push the screen twice.
    const bool wasOpen = IsOpen();
    m_CallBack = std::move(callBack);
    Show();
    if (!wasOpen)
        PushSelf();
    ShowChecks();
}

void TermsOfUser::Close()
{
    if (!IsOpen())
        return;
    PopSelf();
    Hide();
    if (SharedData* shared = SharedData::Instance())
        shared->SetTermsOfUseAgreed(true);
    // The member is emptied before the call, so a callback that calls Open again keeps the new one
    // it sets.
    std::function<void()> callback = std::exchange(m_CallBack, nullptr);
    if (callback)
        callback();
}

void TermsOfUser::ShowChecks()
{
    if (i_imgFirstCheck)
        i_imgFirstCheck->SetSprite(isFirstAgreed ? i_sprChecked : i_sprUnchecked);
    if (i_imgSecondCheck)
        i_imgSecondCheck->SetSprite(isSecondAgreed ? i_sprChecked : i_sprUnchecked);
}

void TermsOfUser::OnClick_FirstAgree()
{
    isFirstAgreed = !isFirstAgreed;
    ShowChecks();
    if (isFirstAgreed && isSecondAgreed)
        Close();
}

void TermsOfUser::OnClick_SecondAgree()
{
    isSecondAgreed = !isSecondAgreed;
    ShowChecks();
    if (isFirstAgreed && isSecondAgreed)
        Close();
}

void TermsOfUser::OnClick_BackButton()
{
    // The terms stay: the quit question goes over them.
    if (m_ExitPopup)
        m_ExitPopup->Open();
}

} // namespace zib
