#pragma once

#include "engine/ui/CallList.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

// A bar whose handle shows a position 0..1 along it and the share of the
// content in view (size, 0..1): the handle's anchors follow both inside its
// parent (the sliding area). Set by code, or by pressing and dragging: a press
// on the bar outside the handle brings the handle's centre under the pointer,
// and the handle then follows the pointer from the press (no drag threshold).
// With numberOfSteps of 2 or more the value snaps to that many even steps.
// Every change of the value raises onValueChanged, from code too
// (SetValueWithoutNotify does not). Linked to a scroll view (see ScrollRect),
// it moves the content and follows it. For a vertical bar (bottom to top), 1 is
// the top.
class Scrollbar : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Scrollbar() = default;
    Scrollbar(const Scrollbar& other) = default;
    ~Scrollbar() override = default;

    float value() const { return m_value; }
    // Clamped to 0..1; NaN is refused.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return m_size; }
    // Clamped to 0..1.
    void SetSize(float s);
    int numberOfSteps() const { return m_numberOfSteps; }
    // 0 or 1: continuous; below 0 counts as 0.
    void SetNumberOfSteps(int steps);
    Direction direction() const { return m_direction; }
    void SetDirection(Direction d);

    RectTransform* handleRect() const { return m_handleRect.get(); }
    void SetHandleRect(RectTransform* r);

    CallList<float>& onValueChanged() { return m_onValueChanged; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnInitializePotentialDrag(const PointerEventData&) override {}
    bool UsesDragThreshold() const override { return false; }

private:
    float Stepped(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    RectTransform* Track() const;
    // Where along the track (0..1 of its free length) the handle's centre would
    // be with the pointer at `screen`, keeping the grab offset.
    bool ValueAt(Vector2 screen, float& out) const;
    int axis() const { return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom; }

    float m_value = 0.0f;
    float m_size = 0.2f;
    int m_numberOfSteps = 0;
    Direction m_direction = Direction::LeftToRight;
    Ref<RectTransform> m_handleRect;
    CallList<float> m_onValueChanged;
    // The pointer's distance from the handle's centre at the press, along the bar.
    float m_grabOffset = 0.0f;
};

} // namespace engine
