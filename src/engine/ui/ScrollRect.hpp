#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/ui/CallList.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "engine/ui/Rect.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

// A scroll view: a content rectangle moved inside a viewport by drags, on the
// horizontal and/or vertical axis. Clamped movement keeps the content covering
// the viewport (a content smaller than the viewport stays at its pivot's
// side). After a drag the content glides on: its velocity is multiplied by
// decelerationRate every second (0 stops at once, 1 never slows) and drops to
// zero below 1 unit per second. Every change of the content's position or of
// either rectangle, whatever moved it (a drag, the glide, code), raises
// onValueChanged with the normalized position in the next layout phase.
// Normalized positions run 0..1 per axis: 0 shows the content's left (bottom)
// end, 1 its right (top) end. A linked scrollbar per axis follows the content
// in the layout phase (its value the normalized position, its size the share
// of the content in view), and moving it moves the content.
class Scrollbar;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);
    ~ScrollRect() override = default;

    RectTransform* content() const { return m_content.get(); }
    void SetContent(RectTransform* content) { m_content = content; }
    // Null means the scroll view's own rectangle.
    RectTransform* viewport() const { return m_viewport.get(); }
    void SetViewport(RectTransform* viewport) { m_viewport = viewport; }
    bool horizontal() const { return m_horizontal; }
    void SetHorizontal(bool on) { m_horizontal = on; }
    bool vertical() const { return m_vertical; }
    void SetVertical(bool on) { m_vertical = on; }
    MovementType movementType() const { return m_movementType; }
    void SetMovementType(MovementType t) { m_movementType = t; }
    bool inertia() const { return m_inertia; }
    void SetInertia(bool on) { m_inertia = on; }
    float decelerationRate() const { return m_decelerationRate; }
    // Clamped to 0..1.
    void SetDecelerationRate(float rate) { m_decelerationRate = Mathf::Clamp01(rate); }

    Vector2 velocity() const { return m_velocity; }
    void SetVelocity(Vector2 v) { m_velocity = v; }
    void StopMovement() { m_velocity = Vector2::zero(); }
    bool dragging() const { return m_dragging; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 0); }
    float verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 1); }

    Scrollbar* horizontalScrollbar() const;
    void SetHorizontalScrollbar(Scrollbar* bar) { LinkScrollbar(0, bar); }
    Scrollbar* verticalScrollbar() const;
    void SetVerticalScrollbar(Scrollbar* bar) { LinkScrollbar(1, bar); }

    CallList<Vector2>& onValueChanged() { return m_onValueChanged; }
    CallList<const PointerEventData&>& onBeginDrag() { return m_onBeginDrag; }
    CallList<const PointerEventData&>& onEndDrag() { return m_onEndDrag; }

    // The layout phase, after layout: glide, clamp, report changes.
    void UpdateFrame();

    void OnInitializePotentialDrag(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Bounds {
        Rect view;
        Rect content;
    };
    bool IsActive() const { return isActiveAndEnabled() && m_content; }
    RectTransform* ViewRect() const;
    // Both rectangles in the content's parent space, where anchored positions live.
    Bounds ComputeBounds() const;
    Vector2 CalculateOffset(const Bounds& b, Vector2 delta) const;
    bool PointerInContentSpace(Vector2 screen, Vector2& out) const;
    void SetContentAnchoredPosition(Vector2 position);
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(float value, int axis);
    void LinkScrollbar(int axis, Scrollbar* bar);
    // Listens to the linked bars' changes (again after a copy).
    void ListenToScrollbars();
    void UpdateScrollbars(const Bounds& b);

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    Ref<Scrollbar> m_scrollbars[2];
    Connection m_scrollbarWatch[2];
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Clamped;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    CallList<Vector2> m_onValueChanged;
    CallList<const PointerEventData&> m_onBeginDrag;
    CallList<const PointerEventData&> m_onEndDrag;

    Vector2 m_velocity;
    bool m_dragging = false;
    Vector2 m_pointerStart;
    Vector2 m_contentStart;
    bool m_hasPrevious = false;
    Vector2 m_prevPosition;
    Rect m_prevView;
    Rect m_prevContent;
};

} // namespace engine
