#pragma once

#include "engine/core/Component.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/BackButtonHandler.hpp"

namespace zib {

// A see-through layer over the lobby that any touch (or the back key) closes, once touch is enabled.
class UITestLayer final : public Component, public BackButtonHandler::IBackButtonReceiver {
public:
    bool m_bActivateTouch = false;
    bool m_isOpened = false;

    // Shows it on the back-key stack with touch enabled; nothing when it is open.
    void Open();
    // Takes it down; nothing while touch is disabled.
    void Close();
    void EnableTouch() { m_bActivateTouch = true; }
    void DisableTouch() { m_bActivateTouch = false; }

    void OnClick_BackButton() override { Close(); }
    void CloseForce() override;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace zib
