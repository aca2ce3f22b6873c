#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/Vector3.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/BackButtonHandler.hpp"

namespace engine {
class Image;
class RectTransform;
}

namespace zib {

// What every closable screen and popup is: Open shows it and pushes it on the back-key stack, Close pops it
// and hides it, CloseForce only hides it, and the back key closes it. A screen overrides only what differs
// (a pause screen's back key resumes; a dialog's Close reports a result) and fills its texts in OnOpen.
//
// The screen's component normally sits on its root (i_objRoot unset): hiding the root then ends every
// routine the screen started, which is how a screen's clocks and waits stop when it closes. A screen whose
// component must stay active while hidden puts its panel in i_objRoot instead.
//
// A screen starts hidden unless it was opened before it woke. Close on a closed screen does nothing (it
// does not pop a second time).
class UIScreen : public Component, public BackButtonHandler::IBackButtonReceiver {
public:
    // Scene values.
    // The object shown and hidden; this component's own object when unset.
    engine::Ref<GameObject> i_objRoot;
    // The panel that pops in (scale) and the dimmed backdrop that fades in when the screen shows; either may
    // be unset (a full-screen HUD has neither).
    engine::Ref<engine::RectTransform> i_rtfmPopIn;
    engine::Ref<engine::Image> i_imgBackdrop;

    UIScreen() = default;
    UIScreen(const UIScreen& other);

    // Shows the screen and pushes it on the back-key stack (previous top kept), then OnOpen. Opening an
    // open screen refreshes it (OnOpen again) without pushing it twice.
    virtual void Open();
    // Pops and hides; nothing when the screen is not open.
    virtual void Close();
    // Hides without touching the stack.
    void CloseForce() override;
    void OnClick_BackButton() override { Close(); }

    bool IsOpen() const { return m_bOpened; }
    GameObject* Root() const;

protected:
    void Awake() override;

    // After Open has shown the screen: fill its texts.
    virtual void OnOpen() {}
    // After the screen was hidden by Close or CloseForce.
    virtual void OnHidden() {}

    // The pieces Open and Close are made of, for screens whose open and close take other arguments.
    // Show marks the screen open and shows it (with its pop-in); Hide marks it closed and hides it.
    void Show();
    void Hide();
    void PushSelf(bool isPrevClose = false);
    void PopSelf();
    // Pops and hides an open screen; false (and nothing done) when it was not open, so a second close neither
    // pops again nor calls back again.
    bool PopAndHide();

    bool m_bOpened = false;

private:
    engine::Routine PopIn();
    // What the pop-in ends on: the backdrop's own alpha and the panel's own scale (a screen fitted to a tablet
    // keeps its smaller panel), taken when the screen first shows.
    float m_backdropAlpha = -1.0f;
    engine::Vector3 m_popInRest{-1.0f, -1.0f, -1.0f};
};

} // namespace zib
