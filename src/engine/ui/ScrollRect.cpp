/*
 * Scrolls a content rectangle behind a view by drag, glide or scrollbar, and reports where it
 * stands. The drag handlers set the content's position from the recorded start, and UpdateFrame
 * then derives the velocity that carries the glide on after release. UpdateFrame also refreshes
 * the scrollbars and raises the change event by comparing with the previous frame. ComputeBounds
 * measures view and content in the space of the content's parent, where a shift of the anchored
 * position is a plain addition.
 */
#include "engine/ui/ScrollRect.hpp"

#include "engine/core/GameObject.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

namespace {

// Each corner is converted before taking extremes, since a rotation between the two spaces can
// make any of them the outermost.
Rect BoxOf(const std::array<Vector3, 4>& corners, const Matrix4x4& toSpace)
{
    Vector3 p = toSpace.MultiplyPoint3x4(corners[0]);
    float x0 = p.x, x1 = p.x, y0 = p.y, y1 = p.y;
    for (int i = 1; i < 4; ++i) {
        p = toSpace.MultiplyPoint3x4(corners[static_cast<size_t>(i)]);
        x0 = Mathf::Min(x0, p.x);
        x1 = Mathf::Max(x1, p.x);
        y0 = Mathf::Min(y0, p.y);
        y1 = Mathf::Max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

} // namespace

// A copy starts still, with no drag under way.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other), IInitializePotentialDragHandler(other), IBeginDragHandler(other), IDragHandler(other),
      IEndDragHandler(other), m_content(other.m_content), m_viewport(other.m_viewport),
      m_scrollbars{other.m_scrollbars[0], other.m_scrollbars[1]}, m_horizontal(other.m_horizontal),
      m_vertical(other.m_vertical), m_movementType(other.m_movementType),
      m_inertia(other.m_inertia), m_decelerationRate(other.m_decelerationRate),
      m_onValueChanged(other.m_onValueChanged), m_onBeginDrag(other.m_onBeginDrag), m_onEndDrag(other.m_onEndDrag)
{
}

void ScrollRect::OnEnable()
{
    // The first frame after enabling only records a baseline, so the starting position raises no
    // change event.
    m_hasPrevious = false;
    UiSystem::Get().RegisterScrollRect(this);
    ListenToScrollbars();
}

Scrollbar* ScrollRect::horizontalScrollbar() const { return m_scrollbars[0].get(); }

Scrollbar* ScrollRect::verticalScrollbar() const { return m_scrollbars[1].get(); }

void ScrollRect::LinkScrollbar(int axis, Scrollbar* bar)
{
    // The old connection has to go first, because ListenToScrollbars skips an axis that is still
    // connected and would leave the new bar unheard.
    m_scrollbarWatch[axis].Disconnect();
    m_scrollbars[axis] = bar;
    ListenToScrollbars();
    if (bar && m_content)
        UpdateScrollbars(ComputeBounds());
}

void ScrollRect::ListenToScrollbars()
{
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = m_scrollbars[axis].get();
        if (!bar || m_scrollbarWatch[axis].IsConnected())
            continue;
        // The connection dies with this scroll view, so `this` is never called stale.
        m_scrollbarWatch[axis] = bar->onValueChanged().Subscribe([this, axis](float v) {
            // Disabling does not disconnect the bar, so its events still arrive and have to be
            // ignored here.
            if (!IsDestroyed() && isActiveAndEnabled())
                SetNormalizedOnAxis(v, axis);
        });
    }
}

void ScrollRect::UpdateScrollbars(const Bounds& b)
{
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = m_scrollbars[axis].get();
        if (!bar)
            continue;
        const float viewSize = axis == 0 ? b.view.width : b.view.height;
        const float contentSize = axis == 0 ? b.content.width : b.content.height;
        // The handle shows the visible share: a view of 200 over content of 800 gives 0.25.
        bar->SetSize(contentSize > 0.0f ? Mathf::Clamp01(viewSize / contentSize) : 1.0f);
        // Set silently, or the bar's own event would come back through the subscription and move
        // the content again.
        bar->SetValueWithoutNotify(NormalizedOnAxis(axis));
    }
}

void ScrollRect::OnDisable()
{
    UiSystem::Get().UnregisterScrollRect(this);
    // Later events of a drag in progress are ignored from here on, as OnDrag and OnEndDrag both
    // test this flag.
    m_dragging = false;
    m_velocity = Vector2::zero();
}

RectTransform* ScrollRect::ViewRect() const
{
    if (RectTransform* v = m_viewport.get())
        return v;
    return RectTransform::Of(transform());
}

ScrollRect::Bounds ScrollRect::ComputeBounds() const
{
    Bounds b;
    RectTransform* content = m_content.get();
    RectTransform* view = ViewRect();
    if (!content || !view)
        return b;
    Transform* parent = content->parent();
    // Without a parent, the content's local space is world space, so no conversion is needed.
    Matrix4x4 toParent = parent ? parent->worldToLocalMatrix() : Matrix4x4::identity();
    b.view = BoxOf(view->GetWorldCorners(), toParent);
    b.content = BoxOf(content->GetWorldCorners(), toParent);
    // A content smaller than the view is treated as view-sized, placed by its pivot.
    Vector2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float viewSize = axis == 0 ? b.view.width : b.view.height;
        float contentSize = axis == 0 ? b.content.width : b.content.height;
        float excess = viewSize - contentSize;
        // Example: content 120 high in a view of 200 with pivot y 1 has an excess of 80. Its lower
        // edge drops by 80 and its height becomes 200, so the top edge stays where it was.
        if (excess <= 0.0f)
            continue;
        if (axis == 0) {
            b.content.x -= excess * pivot.x;
            b.content.width = viewSize;
        } else {
            b.content.y -= excess * pivot.y;
            b.content.height = viewSize;
        }
    }
    return b;
}

// Returns the correction that closes a gap between content and view after a move by `delta`. With
// the view at 0 to 200 and content at 0 to 500, a move of 30 opens a gap at the low end and gives
// -30. An axis that does not scroll gets 0.
Vector2 ScrollRect::CalculateOffset(const Bounds& b, Vector2 delta) const
{
    Vector2 offset;
    if (m_movementType == MovementType::Unrestricted)
        return offset;
    Vector2 min = b.content.min() + delta;
    Vector2 max = b.content.max() + delta;
    if (m_horizontal) {
        if (min.x > b.view.xMin())
            offset.x = b.view.xMin() - min.x;
        else if (max.x < b.view.xMax())
            offset.x = b.view.xMax() - max.x;
    }
    if (m_vertical) {
        if (min.y > b.view.yMin())
            offset.y = b.view.yMin() - min.y;
        else if (max.y < b.view.yMax())
            offset.y = b.view.yMax() - max.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    RectTransform* content = m_content.get();
    if (!content)
        return;
    Vector2 current = content->anchoredPosition();
    // A locked axis keeps its present value, whatever the caller computed for it.
    if (!m_horizontal)
        position.x = current.x;
    if (!m_vertical)
        position.y = current.y;
    if (!Same(position, current))
        content->SetAnchoredPosition(position);
}

bool ScrollRect::PointerInContentSpace(Vector2 screen, Vector2& out) const
{
    RectTransform* content = m_content.get();
    if (!content)
        return false;
    // The pointer is converted into the parent's space, so dragging follows it under a scaled or
    // rotated canvas too. Under a parent that is no UI node, the screen point is used as it is.
    if (RectTransform* parent = content->parentRect())
        return parent->ScreenPointToLocalPoint(screen, out);
    out = screen;
    return true;
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { m_velocity = Vector2::zero(); }

void ScrollRect::OnBeginDrag(const PointerEventData& e)
{
    if (!IsActive())
        return;
    // This also fails when there is no content, which is why the next line can use it untested.
    if (!PointerInContentSpace(e.position, m_pointerStart))
        return;
    m_contentStart = m_content->anchoredPosition();
    m_dragging = true;
    m_onBeginDrag.Invoke(e);
}

void ScrollRect::OnDrag(const PointerEventData& e)
{
    if (!m_dragging || !IsActive())
        return;
    Vector2 local;
    if (!PointerInContentSpace(e.position, local))
        return;
    // Measured from the start of the drag and not summed from single moves, so a pointer pulled 50
    // past an end has to come back those 50 before the content follows again.
    Vector2 position = m_contentStart + (local - m_pointerStart);
    // The bounds are taken where the content stands now, so the proposed move is given relative to
    // its current position.
    Vector2 offset = CalculateOffset(ComputeBounds(), position - m_content->anchoredPosition());
    SetContentAnchoredPosition(position + offset);
}

void ScrollRect::OnEndDrag(const PointerEventData& e)
{
    // A drag that was refused at its start raises no end event either.
    if (!m_dragging)
        return;
    m_dragging = false;
    m_onEndDrag.Invoke(e);
}

void ScrollRect::UpdateFrame()
{
    RectTransform* content = m_content.get();
    if (!content)
        return;
    const float dt = Time::unscaledDeltaTime();
    Bounds b = ComputeBounds();
    Vector2 offset = CalculateOffset(b, Vector2::zero());
    if (!m_dragging && (offset != Vector2::zero() || m_velocity != Vector2::zero())) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (m_inertia && dt > 0.0f) {
                // The rate is the fraction of speed left after one second, and the power makes the
                // decay independent of the frame rate: at 0.25, half a second turns 100 into 50.
                // Speeds below 1 are cut to 0, as the decay alone would hardly ever end.
                m_velocity[axis] *= std::pow(m_decelerationRate, dt);
                if (Mathf::Abs(m_velocity[axis]) < 1.0f)
                    m_velocity[axis] = 0.0f;
                position[axis] += m_velocity[axis] * dt;
            } else {
                m_velocity[axis] = 0.0f;
            }
        }
        if (m_movementType == MovementType::Clamped) {
            // `b` predates this frame's move, so the whole shift is passed for the check.
            Vector2 clamp = CalculateOffset(b, position - content->anchoredPosition());
            position += clamp;
            // Pressing against an end stops the glide on that axis.
            for (int axis = 0; axis < 2; ++axis)
                if (clamp[axis] != 0.0f)
                    m_velocity[axis] = 0.0f;
        }
        SetContentAnchoredPosition(position);
    }
    if (m_dragging && m_inertia && dt > 0.0f && m_hasPrevious) {
        Vector2 newVelocity = (content->anchoredPosition() - m_prevPosition) / dt;
        // Blends towards the speed measured since the last frame, so one jerky frame does not set
        // the glide: at dt 0.02 the weight is 0.2, and a measured 500 lifts a velocity of 0 to
        // 100. From 0.1 seconds on, the measured speed is taken whole.
        m_velocity = Vector2::LerpUnclamped(m_velocity, newVelocity, Mathf::Min(dt * 10.0f, 1.0f));
    }

    // Measured again because the content may have moved above.
    b = ComputeBounds();
    UpdateScrollbars(b);
    Vector2 position = content->anchoredPosition();
    if (!m_hasPrevious) {
        m_hasPrevious = true;
    } else if (!Same(position, m_prevPosition) || b.view != m_prevView || b.content != m_prevContent) {
        // Remembered first, so a handler that moves the content again is reported next frame.
        m_prevPosition = position;
        m_prevView = b.view;
        m_prevContent = b.content;
        m_onValueChanged.Invoke(normalizedPosition());
        return;
    }
    m_prevPosition = position;
    m_prevView = b.view;
    m_prevContent = b.content;
}

float ScrollRect::NormalizedOnAxis(int axis) const
{
    Bounds b = ComputeBounds();
    float viewMin = axis == 0 ? b.view.xMin() : b.view.yMin();
    float contentMin = axis == 0 ? b.content.xMin() : b.content.yMin();
    float viewSize = axis == 0 ? b.view.width : b.view.height;
    float contentSize = axis == 0 ? b.content.width : b.content.height;
    // With nothing to scroll, the division below would be by about zero, so the answer is one end
    // or the other.
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
        return viewMin > contentMin ? 1.0f : 0.0f;
    // The hidden length lying before the view: content from -150 to 350 behind a view from 0 to
    // 200 gives 150 / 300 = 0.5.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

Vector2 ScrollRect::normalizedPosition() const { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }

void ScrollRect::SetNormalizedPosition(Vector2 p)
{
    // The axes go one after the other, and each call measures the bounds anew, so the second sees
    // the first one's move.
    SetNormalizedOnAxis(p.x, 0);
    SetNormalizedOnAxis(p.y, 1);
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis)
{
    RectTransform* content = m_content.get();
    // The self-comparison is false only for NaN, which would otherwise end up in the content's
    // position.
    if (!content || !(value == value))
        return;
    Bounds b = ComputeBounds();
    float viewMin = axis == 0 ? b.view.xMin() : b.view.yMin();
    float contentMin = axis == 0 ? b.content.xMin() : b.content.yMin();
    float hidden = (axis == 0 ? b.content.width - b.view.width : b.content.height - b.view.height);
    // The inverse of NormalizedOnAxis: 0.5 with 300 hidden puts the content's low edge 150 before
    // the view's. The value is not clamped, so one outside 0 to 1 goes past an end.
    float targetMin = viewMin - value * hidden;
    Vector2 position = content->anchoredPosition();
    float next = position[axis] + targetMin - contentMin;
    // Differences up to 0.01 count as already there, and then a running glide keeps its velocity
    // as well.
    if (Mathf::Abs(position[axis] - next) > 0.01f) {
        position[axis] = next;
        content->SetAnchoredPosition(position);
        m_velocity[axis] = 0.0f;
    }
}

} // namespace engine
