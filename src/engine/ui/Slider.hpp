#pragma once

#include "engine/ui/CallList.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

// A value between min and max, shown by a fill rectangle (its anchors follow
// the value) and an optional handle, set by code or by pressing and dragging
// along the slider. With whole numbers the value is rounded. Every change
// raises onValueChanged, from code too (SetValueWithoutNotify does not).
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    Slider(const Slider& other) = default;
    ~Slider() override = default;

    float minValue() const { return m_minValue; }
    float maxValue() const { return m_maxValue; }
    // A range given backwards still holds the value between the two.
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool on);
    Direction direction() const { return m_direction; }
    void SetDirection(Direction d);

    float value() const { return m_value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    RectTransform* fillRect() const { return m_fillRect.get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return m_handleRect.get(); }
    void SetHandleRect(RectTransform* r);

    CallList<float>& onValueChanged() { return m_onValueChanged; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnInitializePotentialDrag(const PointerEventData&) override {}
    bool UsesDragThreshold() const override { return false; }

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(Vector2 screen);
    int axis() const { return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom; }

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    float m_value = 0.0f;
    bool m_wholeNumbers = false;
    Direction m_direction = Direction::LeftToRight;
    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
    CallList<float> m_onValueChanged;
};

} // namespace engine
