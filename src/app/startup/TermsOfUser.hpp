#pragma once

#include <functional>

#include "engine/core/Component.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The terms-of-use popup of Korean devices: two boxes to tick, and it closes as soon as both are ticked,
// storing "TermsOfUseAgreed" and going on.
class TermsOfUser final : public engine::Component {
public:
    bool isFirstAgreed = false;
    bool isSecondAgreed = false;

    void Open(std::function<void()> callBack);
    void Close();
    bool IsOpen() const { return m_open; }

    void OnClick_FirstAgree();
    void OnClick_SecondAgree();
    void OnClick_BackButton();

private:
    std::function<void()> m_CallBack;
    bool m_open = false;
};

} // namespace zib
