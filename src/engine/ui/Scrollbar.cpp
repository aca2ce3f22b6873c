/*
 * Turns presses and drags on a bar into a value 0..1 and places the handle to match. New values go
 * through Set, which clamps and snaps them, stores them and tells the listeners. A press sets the
 * grab offset that ValueAt subtracts during the drags that follow, so the press has to come first.
 */
#include "engine/ui/Scrollbar.hpp"

#include <cmath>

#include "engine/ui/TrackValue.hpp"

namespace engine {

float Scrollbar::Stepped(float v) const
{
    v = Mathf::Clamp01(v);
    if (m_numberOfSteps > 1) {
        const float steps = static_cast<float>(m_numberOfSteps - 1);
        // N steps leave N - 1 gaps: with 5 steps, 0.6 becomes 2.4, rounds to 2 and gives 0.5.
        v = std::round(v * steps) / steps;
    }
    return v;
}

void Scrollbar::Set(float v, bool notify)
{
    if (!(v == v))
        return;
    if (StoreTrackValue(m_value, Stepped(v), [this] { UpdateVisuals(); }) && notify)
        m_onValueChanged.Invoke(m_value);
}

void Scrollbar::SetSize(float s)
{
    if (!(s == s))
        return;
    m_size = Mathf::Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps)
{
    m_numberOfSteps = steps < 0 ? 0 : steps;
    // Snaps the current value to the new steps, with listeners told if that moves it.
    Set(m_value, true);
}

void Scrollbar::SetDirection(Direction d)
{
    m_direction = d;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* r)
{
    m_handleRect = r;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals()
{
    RectTransform* handle = m_handleRect.get();
    if (!handle)
        return;
    const int a = axis();
    // The handle covers m_size of the track and travels over the rest: value 0.25 and size 0.2
    // give 0.2..0.4, or 0.6..0.8 when reversed.
    float lo = m_value * (1.0f - m_size);
    float hi = lo + m_size;
    if (reversed()) {
        const float flipped = 1.0f - hi;
        hi = 1.0f - lo;
        lo = flipped;
    }
    Vector2 min = handle->anchorMin(), max = handle->anchorMax();
    min[a] = lo;
    max[a] = hi;
    handle->SetAnchors(min, max);
}

RectTransform* Scrollbar::Track() const
{
    if (RectTransform* h = m_handleRect.get())
        if (RectTransform* p = h->parentRect())
            return p;
    return RectTransform::Of(transform());
}

bool Scrollbar::ValueAt(Vector2 screen, float& out) const
{
    RectTransform* track = Track();
    float fromStart, length;
    if (!track || !PointAlongTrack(*track, screen, axis(), fromStart, length))
        return false;
    const float free = length * (1.0f - m_size);
    // A handle as long as the track has nowhere to go, so the value stays.
    if (!(free > 0.0f))
        return false;
    // On a track 100 long with size 0.2, a pointer at 50 and no grab offset gives (50 - 10) / 80 =
    // 0.5.
    const float t = (fromStart - m_grabOffset - length * m_size * 0.5f) / free;
    out = reversed() ? 1.0f - t : t;
    return true;
}

void Scrollbar::OnPointerDown(const PointerEventData& e)
{
    Selectable::OnPointerDown(e);
    // Cleared first so that an earlier grab cannot shift this press.
    m_grabOffset = 0.0f;
    if (!IsInteractable())
        return;
    // Grabbing the handle keeps it where it is under the pointer; a press
    // beside it brings its centre there.
    if (RectTransform* handle = m_handleRect.get(); handle && handle->ContainsScreenPoint(e.position)) {
        Vector2 local;
        if (handle->ScreenPointToLocalPoint(e.position, local)) {
            const Rect hr = handle->rect();
            m_grabOffset = local[axis()] - (axis() == 0 ? hr.center().x : hr.center().y);
        }
        return;
    }
    float v;
    if (ValueAt(e.position, v))
        SetValue(v);
}

void Scrollbar::OnDrag(const PointerEventData& e)
{
    float v;
    if (IsInteractable() && ValueAt(e.position, v))
        SetValue(v);
}

} // namespace engine
