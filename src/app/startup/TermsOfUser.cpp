#include "app/startup/TermsOfUser.hpp"

#include <utility>

#include "data/prefs/SharedData.hpp"
#include "engine/core/GameObject.hpp"

namespace zib {

void TermsOfUser::Open(std::function<void()> callBack)
{
    m_open = true;
    gameObject()->SetActive(true);
    m_CallBack = std::move(callBack);
}

void TermsOfUser::Close()
{
    if (!m_open)
        return;
    m_open = false;
    gameObject()->SetActive(false);
    if (SharedData* shared = SharedData::Instance())
        shared->SetTermsOfUseAgreed(true);
    std::function<void()> callback = std::exchange(m_CallBack, nullptr);
    if (callback)
        callback();
}

void TermsOfUser::OnClick_FirstAgree()
{
    isFirstAgreed = !isFirstAgreed;
    if (isFirstAgreed && isSecondAgreed)
        Close();
}

void TermsOfUser::OnClick_SecondAgree()
{
    isSecondAgreed = !isSecondAgreed;
    if (isFirstAgreed && isSecondAgreed)
        Close();
}

void TermsOfUser::OnClick_BackButton()
{
}

} // namespace zib
