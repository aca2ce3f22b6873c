#pragma once

#include <functional>

#include "engine/core/Object.hpp"
#include "engine/ui/Sprite.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/UIScreen.hpp"

namespace engine {
class Image;
}

namespace zib {

class ExitPopup;

// The terms-of-use popup of Korean devices: two boxes to tick, and it closes as soon as both are ticked,
// storing "TermsOfUseAgreed" and going on. The back key asks whether to quit instead.
class TermsOfUser final : public UIScreen {
public:
    // Scene values.
    Ref<ExitPopup> m_ExitPopup;
    Ref<engine::Image> i_imgFirstCheck;
    Ref<engine::Image> i_imgSecondCheck;
    engine::Sprite i_sprChecked;
    engine::Sprite i_sprUnchecked;

    bool isFirstAgreed = false;
    bool isSecondAgreed = false;

    void Open(std::function<void()> callBack);
    // Pops, hides, stores the agreement and runs the callback once; nothing when not open.
    void Close() override;

    void OnClick_FirstAgree();
    void OnClick_SecondAgree();
    void OnClick_BackButton() override;

private:
    void ShowChecks();

    std::function<void()> m_CallBack;
};

} // namespace zib
