/*
 * Maps a pointer position on a track to a value in a range, and the value back to the anchors of a
 * fill and a handle. A drag becomes a 0..1 fraction, then a value through SetNormalizedValue, and
 * Set clamps it, stores it and notifies. Changing the range or the rounding sends the stored value
 * through Set again.
 */
#include "engine/ui/Slider.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/TrackValue.hpp"

namespace engine {

float Slider::ClampValue(float v) const
{
    // NaN is unequal to itself; here it becomes the minimum, while the range setters ignore it.
    if (!(v == v))
        v = m_minValue;
    // Sorted because the range may run backwards: with 10..0, a value of 12 is held to 10.
    float lo = Mathf::Min(m_minValue, m_maxValue);
    float hi = Mathf::Max(m_minValue, m_maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (m_wholeNumbers)
        v = Mathf::Round(v);
    return v;
}

void Slider::Set(float v, bool notify)
{
    if (StoreTrackValue(m_value, ClampValue(v), [this] { UpdateVisuals(); }) && notify)
        m_onValueChanged.Invoke(m_value);
}

void Slider::SetMinValue(float v)
{
    if (!(v == v))
        return;
    m_minValue = v;
    // Raising the minimum past the value pulls it along: 2 in 0..10 becomes 5 when the minimum
    // becomes 5.
    Set(m_value, true);
}

void Slider::SetMaxValue(float v)
{
    if (!(v == v))
        return;
    m_maxValue = v;
    Set(m_value, true);
}

void Slider::SetWholeNumbers(bool on)
{
    m_wholeNumbers = on;
    Set(m_value, true);
}

void Slider::SetDirection(Direction d)
{
    m_direction = d;
    UpdateVisuals();
}

float Slider::normalizedValue() const
{
    // A range without width has no fraction to work out, so it counts as the start.
    if (Mathf::Approximately(m_minValue, m_maxValue))
        return 0.0f;
    return Mathf::InverseLerp(m_minValue, m_maxValue, m_value);
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(m_minValue, m_maxValue, v)); }

void Slider::SetFillRect(RectTransform* r)
{
    m_fillRect = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r)
{
    m_handleRect = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals()
{
    const int a = axis();
    const float nv = normalizedValue();
    if (RectTransform* fill = m_fillRect.get()) {
        Vector2 min = fill->anchorMin(), max = fill->anchorMax();
        // At 0.3 a reversed fill spans 0.7..1 and the handle sits at 0.7.
        if (reversed()) {
            min[a] = 1.0f - nv;
            max[a] = 1.0f;
        } else {
            min[a] = 0.0f;
            max[a] = nv;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = m_handleRect.get()) {
        Vector2 min = handle->anchorMin(), max = handle->anchorMax();
        min[a] = max[a] = reversed() ? 1.0f - nv : nv;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(Vector2 screen)
{
    // The track is the handle's (or the fill's) parent, else the slider itself.
    RectTransform* track = nullptr;
    if (RectTransform* h = m_handleRect.get())
        track = h->parentRect();
    if (!track)
        if (RectTransform* f = m_fillRect.get())
            track = f->parentRect();
    if (!track)
        track = RectTransform::Of(transform());
    float fromStart, length;
    if (!track || !PointAlongTrack(*track, screen, axis(), fromStart, length))
        return;
    // A press 50 along a track of 200 gives 0.25, or 0.75 when reversed; past the ends it stops at
    // 0 or 1.
    float t = Mathf::Clamp01(fromStart / length);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerEventData& e)
{
    Selectable::OnPointerDown(e);
    if (IsInteractable())
        UpdateDrag(e.position);
}

void Slider::OnDrag(const PointerEventData& e)
{
    if (IsInteractable())
        UpdateDrag(e.position);
}

} // namespace engine
