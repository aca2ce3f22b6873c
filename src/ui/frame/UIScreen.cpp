/*
 * Runs a screen's life from opening to hiding, together with its place on the back-key stack. Open
 * goes through Show, PushSelf and OnOpen; Close goes through PopSelf and Hide, which ends in
 * OnHidden. The flag m_bOpened guards both ways against a second push or pop. PopIn animates the
 * panel and backdrop, and Hide puts them back to their resting values.
 */
#include "ui/frame/UIScreen.hpp"

#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "ui/frame/UIStyle.hpp"

namespace zib {

// Copies the scene references only. The open flag and the stored resting values keep their
// defaults, so a copy starts closed and measures its own panel and backdrop.
UIScreen::UIScreen(const UIScreen& other)
    : Component(other), BackButtonHandler::IBackButtonReceiver(other), i_objRoot(other.i_objRoot),
      i_rtfmPopIn(other.i_rtfmPopIn), i_imgBackdrop(other.i_imgBackdrop)
{
}

GameObject* UIScreen::Root() const { return i_objRoot ? i_objRoot.get() : gameObject(); }

void UIScreen::Awake()
{
    if (!m_bOpened)
        Root()->SetActive(false);
}

void UIScreen::Open()
{
    // Read before Show, which sets the flag; afterwards a first opening could not be told from a
    // refresh.
    const bool wasOpen = m_bOpened;
    Show();
    if (!wasOpen)
        PushSelf();
    OnOpen();
}

void UIScreen::Close() { PopAndHide(); }

bool UIScreen::PopAndHide()
{
    if (!m_bOpened)
        return false;
    // Popped before Hide, so OnHidden runs when this screen has already asked to leave the stack.
    PopSelf();
    Hide();
    return true;
}

void UIScreen::CloseForce() { Hide(); }

void UIScreen::Show()
{
    // Set before the root is activated: if that wakes the component, Awake must find the flag set
    // or it would hide the screen again.
    m_bOpened = true;
    Root()->SetActive(true);
    if ((i_rtfmPopIn || i_imgBackdrop) && isActiveAndEnabled())
        StartRoutine(PopIn(), "PopIn");
}

void UIScreen::Hide()
{
    const bool wasOpen = m_bOpened;
    m_bOpened = false;
    // The routine stops first, then scale and alpha are restored, so a screen closed halfway
    // through its pop-in is not left small or faint. The checks for zero or more skip values PopIn
    // has not recorded yet.
    StopRoutine("PopIn");
    if (i_rtfmPopIn && m_popInRest.x >= 0.0f)
        i_rtfmPopIn->SetLocalScale(m_popInRest);
    if (i_imgBackdrop && m_backdropAlpha >= 0.0f) {
        engine::Color c = i_imgBackdrop->color();
        c.a = m_backdropAlpha;
        i_imgBackdrop->SetColor(c);
    }
    Root()->SetActive(false);
    if (wasOpen)
        OnHidden();
}

void UIScreen::PushSelf(bool isPrevClose)
{
    // With no handler present the screen still opens and closes, just without a place on the
    // stack.
    if (BackButtonHandler* handler = BackButtonHandler::Instance())
        handler->Push(this, isPrevClose);
}

void UIScreen::PopSelf()
{
    if (BackButtonHandler* handler = BackButtonHandler::Instance())
        handler->Pop(this);
}

engine::Routine UIScreen::PopIn()
{
    // Unscaled: popups open over a paused run too.
    if (i_imgBackdrop && m_backdropAlpha < 0.0f)
        m_backdropAlpha = i_imgBackdrop->color().a;
    // Recorded once, while still negative. Later openings reuse it instead of measuring a panel
    // that may be partly scaled.
    if (i_rtfmPopIn && m_popInRest.x < 0.0f)
        m_popInRest = i_rtfmPopIn->localScale();
    for (float t = 0.0f;; t += engine::Time::unscaledDeltaTime()) {
        const float k = engine::Mathf::Clamp01(t / UIStyle::kPopupInSeconds);
        // Ease out: quick at first, settling at full size.
        const float eased = 1.0f - (1.0f - k) * (1.0f - k);
        if (i_rtfmPopIn) {
            // Halfway, at t = 0.08 of 0.16, k is 0.5 and eased is 0.75, so the scale is 0.86 +
            // 0.14 * 0.75 = 0.965 of the resting size.
            const float s = engine::Mathf::Lerp(UIStyle::kPopupStartScale, 1.0f, eased);
            i_rtfmPopIn->SetLocalScale({m_popInRest.x * s, m_popInRest.y * s, m_popInRest.z});
        }
        if (i_imgBackdrop) {
            engine::Color c = i_imgBackdrop->color();
            c.a = m_backdropAlpha * eased;
            i_imgBackdrop->SetColor(c);
        }
        // Tested after the values are applied, so the last pass lands exactly on full scale and
        // alpha.
        if (k >= 1.0f)
            co_return;
        co_await engine::NextFrame();
    }
}

} // namespace zib
