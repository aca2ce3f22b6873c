/*
 * Converts between a node's local position and its anchored rectangle, and keeps the two in step
 * when the node or its parent changes. Setters go through Change, which reads the anchored
 * position before the edit and hands it to Place, the step that writes the local position and
 * remembers the parent rectangle. A new size or pivot then travels down through ReplaceChildren,
 * while RevalidateTree catches changes made outside the setters. The current size is not stored:
 * size() works it out through the chain of parents on each call.
 */
#include "engine/ui/RectTransform.hpp"

#include <typeinfo>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutInterfaces.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/UiModelHolder.hpp"

namespace engine {

namespace {

// Exact, unlike Vector2's ==: a change of one ulp still counts, so a value
// written and read back never looks changed when it is not.
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

} // namespace

// Copies the rectangle; the copy finds its own components.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other), m_anchorMin(other.m_anchorMin), m_anchorMax(other.m_anchorMax), m_pivot(other.m_pivot),
      m_sizeDelta(other.m_sizeDelta), m_placedParent(other.m_placedParent),
      m_placedParentSize(other.m_placedParentSize), m_placedParentPivot(other.m_placedParentPivot),
      m_placedLocal(other.m_placedLocal), m_layoutInputVersion(other.m_layoutInputVersion)
{
}

// The class is final, so an exact type check is enough (and much cheaper than a
// cast on the hot walks).
RectTransform* RectTransform::Of(Transform* t)
{
    // The null test has to come first, because typeid of a dereferenced null pointer throws.
    return t && typeid(*t) == typeid(RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
}

const RectTransform* RectTransform::Of(const Transform* t)
{
    return t && typeid(*t) == typeid(RectTransform) ? static_cast<const RectTransform*>(t) : nullptr;
}

RectTransform* RectTransform::parentRect() const { return Of(parent()); }

const UiNodeParts& RectTransform::parts() const
{
    GameObject* go = gameObject();
    // The key folds in each component's address and dynamic type, in order, so adding, removing or
    // reordering components leads to a rebuild. The type is mixed in because a freed address can
    // be reused by a component of another kind.
    uint64_t key = 1469598103934665603ull;
    if (go) {
        for (const auto& c : go->components()) {
            key = (key ^ reinterpret_cast<uintptr_t>(c.get())) * 1099511628211ull;
            const Component& component = *c;
            key = (key ^ reinterpret_cast<uintptr_t>(&typeid(component))) * 1099511628211ull;
        }
    }
    // Callers hold a reference to this cache, so a later call that finds other components rewrites
    // what they see.
    if (m_parts.valid && m_parts.key == key)
        return m_parts;
    UiNodeParts p;
    p.key = key;
    p.valid = true;
    if (go) {
        for (const auto& owned : go->components()) {
            Component* c = owned.get();
            // The first component of each kind wins. The casts are independent, so one component
            // can fill several slots, for example as both layout element and layout controller.
            if (!p.graphic)
                p.graphic = dynamic_cast<Graphic*>(c);
            if (!p.mask)
                p.mask = dynamic_cast<Mask*>(c);
            if (!p.rectMask)
                p.rectMask = dynamic_cast<RectMask2D*>(c);
            if (!p.canvas)
                p.canvas = dynamic_cast<Canvas*>(c);
            if (!p.model)
                p.model = dynamic_cast<UiModelHolder*>(c);
            if (auto* e = dynamic_cast<ILayoutElement*>(c)) {
                // Reached only on a rebuild, so the error is logged when the components change and
                // not on every lookup.
                if (p.elementCount < UiNodeParts::kMaxLayoutParts)
                    p.elements[p.elementCount++] = {c, e};
                else
                    Log::Error("'", go->name(), "' has more layout elements than a node can use; the rest are ignored");
            }
            if (auto* l = dynamic_cast<ILayoutController*>(c)) {
                if (p.controllerCount < UiNodeParts::kMaxLayoutParts)
                    p.controllers[p.controllerCount++] = {c, l};
                else
                    Log::Error("'", go->name(), "' has more layout controllers than a node can use; the rest are ignored");
            }
            // The component is kept beside its interface because the interface alone cannot tell
            // whether its owner is destroyed or disabled.
            if (auto* i = dynamic_cast<ILayoutIgnorer*>(c); i && !p.ignorer.ignorer)
                p.ignorer = {c, i};
        }
    }
    m_parts = p;
    return m_parts;
}

// A node without a UI parent gets zero, so its anchors have no effect: its size is the size delta
// and its anchored position equals its local position.
Vector2 RectTransform::ParentSize() const
{
    RectTransform* p = parentRect();
    return p ? p->size() : Vector2::zero();
}

Vector2 RectTransform::ParentPivot() const
{
    RectTransform* p = parentRect();
    return p ? p->m_pivot : Vector2::zero();
}

Vector2 RectTransform::SizeIn(Vector2 parentSize) const
{
    return {parentSize.x * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x,
            parentSize.y * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y};
}

// Where the pivot sits, in the parent's local space, when the anchored position is zero.
Vector2 RectTransform::AnchorReference(Vector2 parentSize, Vector2 parentPivot) const
{
    Vector2 r;
    for (int i = 0; i < 2; ++i) {
        // Between stretched anchors the reference sits at the pivot's fraction of the span. With
        // both anchors at 0 in a parent 200 wide whose pivot is 0.5, it is 200 * (0 - 0.5) = -100,
        // the parent's left edge.
        float anchor = m_anchorMin[i] + (m_anchorMax[i] - m_anchorMin[i]) * m_pivot[i];
        r[i] = parentSize[i] * (anchor - parentPivot[i]);
    }
    return r;
}

bool RectTransform::HoldsPlacement() const
{
    if (m_placedParent.get() == parent())
        return true;
    // Moved under another parent: with its local position untouched it was
    // moved keeping its local values (a copy, SetParent(p, false)), so it keeps
    // its anchored position; a moved local position (the world position kept)
    // is the truth under the new parent.
    const Vector3 lp = localPosition();
    return lp.x == m_placedLocal.x && lp.y == m_placedLocal.y;
}

Vector2 RectTransform::anchoredPosition() const
{
    Vector3 lp = localPosition();
    // While the placement holds, the remembered parent rectangle is used, so a parent resized
    // since does not alter the reading. A node at local x -90, pinned left in that 200 wide
    // parent, reads 10; measured against a parent grown to 300 it would read 60.
    Vector2 ref = HoldsPlacement() ? AnchorReference(m_placedParentSize, m_placedParentPivot)
                                   : AnchorReference(ParentSize(), ParentPivot());
    return {lp.x - ref.x, lp.y - ref.y};
}

Vector2 RectTransform::size() const { return SizeIn(ParentSize()); }

Rect RectTransform::rect() const
{
    Vector2 s = size();
    // The pivot is the local origin: a 100 by 40 node with pivot (0.5, 0) spans x from -50 to 50
    // and y from 0 to 40.
    return {-m_pivot.x * s.x, -m_pivot.y * s.y, s.x, s.y};
}

// Measured from the anchor corners, which the size delta is measured from too.
Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(m_sizeDelta, m_pivot); }

Vector2 RectTransform::offsetMax() const
{
    return anchoredPosition() + Vector2::Scale(m_sizeDelta, Vector2::one() - m_pivot);
}

// The mutator edits the fields directly and may overwrite the anchored position it is given; if it
// leaves that alone, the node keeps its old anchored position under the new anchors or pivot.
template <class F>
void RectTransform::Change(F&& mutate)
{
    // Has to be read before the mutator runs, since it is derived from the anchors and pivot about
    // to change.
    Vector2 anchored = anchoredPosition();
    const Vector2 parentSize = ParentSize();
    const Vector2 oldSize = SizeIn(parentSize);
    const Vector2 oldPivot = m_pivot;
    const Vector2 oldMin = m_anchorMin, oldMax = m_anchorMax, oldDelta = m_sizeDelta;

    mutate(anchored);

    // Both sizes use the same parent size, so only this node's own edit counts. Shifting both
    // anchors equally changes no size: the node is marked changed, but its children are left
    // alone.
    const bool reshaped = !Same(SizeIn(parentSize), oldSize) || !Same(m_pivot, oldPivot);
    Place(anchored, reshaped || !Same(oldMin, m_anchorMin) || !Same(oldMax, m_anchorMax) ||
                        !Same(oldDelta, m_sizeDelta),
          reshaped);
}

void RectTransform::Place(Vector2 anchored, bool changed, bool reshaped)
{
    Transform* p = parent();
    const Vector2 parentSize = ParentSize();
    const Vector2 parentPivot = ParentPivot();
    const Vector3 lp = localPosition();
    const Vector2 ref = AnchorReference(parentSize, parentPivot);
    const Vector2 target{ref.x + anchored.x, ref.y + anchored.y};
    if (m_placedParent.get() != p)
        m_placedParent = p;
    // These record what the new local position was computed from. PlacedFor compares the parent
    // rectangle with them, and HoldsPlacement compares the local position after a reparent.
    m_placedParentSize = parentSize;
    m_placedParentPivot = parentPivot;
    m_placedLocal = target;
    // A resize can leave the pivot where it was; the position is then not written, and MarkChanged
    // has to report the change instead. The local z is kept.
    if (lp.x != target.x || lp.y != target.y)
        SetLocalPosition({target.x, target.y, lp.z});
    else if (changed)
        MarkChanged();
    // Children come last and receive the new size directly, so they need not work it out through
    // their parents.
    if (reshaped)
        ReplaceChildren(SizeIn(parentSize));
}

bool RectTransform::PlacedFor(const Transform* parentT, Vector2 parentSize, Vector2 parentPivot) const
{
    // Covers the parent rectangle only; a node moved by its local position still counts as placed.
    return m_placedParent.get() == parentT && Same(m_placedParentSize, parentSize) &&
           Same(m_placedParentPivot, parentPivot);
}

void RectTransform::Replace()
{
    // The size it had where it was placed, to tell whether its children move too.
    const Vector2 oldSize = SizeIn(HoldsPlacement() ? m_placedParentSize : ParentSize());
    // Has to be read before Place overwrites the remembered parent rectangle it is measured
    // against.
    const Vector2 anchored = anchoredPosition();
    // This is where a resize stops spreading: a child with equal anchors and a delta of 100 stays
    // 100 when its parent grows from 200 to 300, so it moves but its own children are not visited.
    const bool reshaped = !Same(oldSize, size());
    Place(anchored, reshaped, reshaped);
}

void RectTransform::ReplaceChildren(Vector2 ownSize)
{
    GameObject* go = gameObject();
    if (!go)
        return;
    for (const auto& child : go->children()) {
        auto* rt = Of(child->transform());
        // A child that is already up to date is skipped with its whole subtree. The others recurse
        // through Replace and Place.
        if (rt && !rt->PlacedFor(this, ownSize, m_pivot))
            rt->Replace();
    }
}

void RectTransform::RevalidateTree()
{
    if (!PlacedFor(parent(), ParentSize(), ParentPivot()))
        Replace();
    RevalidateBelow(size());
}

// Unlike ReplaceChildren, this descends even below nodes that are in place, because a stale node
// can sit anywhere under an unchanged one.
void RectTransform::RevalidateBelow(Vector2 ownSize)
{
    GameObject* go = gameObject();
    if (!go)
        return;
    for (const auto& child : go->children()) {
        auto* rt = Of(child->transform());
        if (!rt)
            continue;
        if (!rt->PlacedFor(this, ownSize, m_pivot)) {
            rt->Replace();
        } else {
            // Moved by its local position in place: that is where it now stands.
            const Vector3 lp = rt->localPosition();
            // With an old value here, a later reparent that keeps local values would look to
            // HoldsPlacement like one that kept the world position, and the anchored position
            // would be lost.
            rt->m_placedLocal = {lp.x, lp.y};
        }
        // The size is passed down, so each node costs one step and not a walk up to the root.
        rt->RevalidateBelow(rt->SizeIn(ownSize));
    }
}

void RectTransform::SetAnchorMin(Vector2 v)
{
    if (!Same(v, m_anchorMin))
        Change([&](Vector2&) { m_anchorMin = v; });
}

void RectTransform::SetAnchorMax(Vector2 v)
{
    if (!Same(v, m_anchorMax))
        Change([&](Vector2&) { m_anchorMax = v; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    // Both anchors change in a single step, so children are re-placed once and never for a size
    // between the two.
    if (!Same(min, m_anchorMin) || !Same(max, m_anchorMax))
        Change([&](Vector2&) {
            m_anchorMin = min;
            m_anchorMax = max;
        });
}

void RectTransform::SetPivot(Vector2 v)
{
    if (!Same(v, m_pivot))
        Change([&](Vector2&) { m_pivot = v; });
}

void RectTransform::SetAnchoredPosition(Vector2 v)
{
    // There is no equality test here: even an unchanged value goes through Place, which also
    // settles the node under its current parent rectangle.
    Change([&](Vector2& anchored) { anchored = v; });
}

void RectTransform::SetAnchoredPositionX(float x)
{
    Change([&](Vector2& anchored) { anchored.x = x; });
}

void RectTransform::SetAnchoredPositionY(float y)
{
    Change([&](Vector2& anchored) { anchored.y = y; });
}

void RectTransform::SetSizeDelta(Vector2 v)
{
    if (!Same(v, m_sizeDelta))
        Change([&](Vector2&) { m_sizeDelta = v; });
}

void RectTransform::SetOffsetMin(Vector2 v)
{
    Change([&](Vector2& anchored) {
        // Moving the lower-left corner alone: the size and the pivot's place change together.
        Vector2 current = anchored - Vector2::Scale(m_sizeDelta, m_pivot);
        // With delta 100, pivot 0.5 and anchored position 0, the lower corner is at -50. Setting
        // it to -30 gives d = 20, delta 80 and position 10, so the upper corner stays at 10 + 40 =
        // 50.
        Vector2 d = v - current;
        m_sizeDelta -= d;
        anchored += Vector2::Scale(d, Vector2::one() - m_pivot);
    });
}

void RectTransform::SetOffsetMax(Vector2 v)
{
    Change([&](Vector2& anchored) {
        Vector2 current = anchored + Vector2::Scale(m_sizeDelta, Vector2::one() - m_pivot);
        // The mirror case: from the same start, moving the upper corner from 50 to 70 gives delta
        // 120 and position 10, and the lower corner stays at 10 - 60 = -50.
        Vector2 d = v - current;
        m_sizeDelta += d;
        anchored += Vector2::Scale(d, m_pivot);
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value)
{
    const int i = static_cast<int>(axis);
    Vector2 parentSize = ParentSize();
    Vector2 delta = m_sizeDelta;
    // Solves SizeIn for the delta: a width of 150 with anchors 0 and 1 in a parent 200 wide needs
    // -50. The result holds for the present parent size; stretched anchors follow later resizes.
    delta[i] = value - parentSize[i] * (m_anchorMax[i] - m_anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::StretchToParent()
{
    // The pivot is kept, since zero offsets fill the parent whatever its value.
    Change([&](Vector2& anchored) {
        m_anchorMin = Vector2::zero();
        m_anchorMax = Vector2::one();
        m_sizeDelta = Vector2::zero();
        anchored = Vector2::zero();
    });
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float value)
{
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool far = edge == Edge::Top || edge == Edge::Right;
    const float anchor = far ? 1.0f : 0.0f;
    // Full copies are taken so that the other axis keeps its anchors and delta.
    Vector2 min = m_anchorMin, max = m_anchorMax, delta = m_sizeDelta;
    min[i] = anchor;
    max[i] = anchor;
    delta[i] = value;
    Change([&](Vector2& anchored) {
        m_anchorMin = min;
        m_anchorMax = max;
        m_sizeDelta = delta;
        // The offset runs from the edge to the pivot. With inset 10, size 50 and pivot 0.5 it is
        // 35 from a left or bottom edge and -35 from a right or top one, as the axes point right
        // and up.
        anchored[i] = far ? -inset - value * (1.0f - m_pivot[i]) : inset + value * m_pivot[i];
    });
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    Rect r = rect();
    const Matrix4x4& m = localToWorldMatrix();
    return {m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0.0f}), m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0.0f}),
            m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0.0f}), m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0.0f})};
}

Rect RectTransform::ScreenRect() const
{
    auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // All four corners are needed because under rotation any of them can be the extreme; the box
    // is then larger than the rectangle itself.
    for (const Vector3& p : c) {
        x0 = Mathf::Min(x0, p.x);
        x1 = Mathf::Max(x1, p.x);
        y0 = Mathf::Min(y0, p.y);
        y1 = Mathf::Max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const
{
    // Screen canvases map world x and y to pixels and look down z, so the local
    // point is the solution of the rectangle plane's 2x2 system.
    const Matrix4x4& m = localToWorldMatrix();
    float a = m.Get(0, 0), b = m.Get(0, 1), c = m.Get(1, 0), d = m.Get(1, 1);
    float det = a * d - b * c;
    // Relative to the axes' lengths, so a scaled node seen edge-on still counts as edge-on.
    float ex = Vector3(a, c, m.Get(2, 0)).magnitude();
    float ey = Vector3(b, d, m.Get(2, 1)).magnitude();
    // Written as a negated comparison so that NaN fails too, as does a zero-scaled axis, where
    // both sides are 0. `local` is left untouched on failure.
    if (!(Mathf::Abs(det) > 1e-6f * ex * ey))
        return false;
    float rx = screen.x - m.Get(0, 3);
    float ry = screen.y - m.Get(1, 3);
    // Cramer's rule for the two unknowns, after the translation has been taken off.
    local = {(d * rx - b * ry) / det, (a * ry - c * rx) / det};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const { return ContainsScreenPoint(screen, rect()); }

bool RectTransform::ContainsScreenPoint(Vector2 screen, const Rect& localRect) const
{
    Vector2 local;
    return ScreenPointToLocalPoint(screen, local) && localRect.Contains(local);
}

Rect RectTransform::RectInParentOfSize(Vector2 parentSize) const
{
    // The same result as rect(), but with the parent size supplied by the caller, so no parents
    // are walked.
    Vector2 s = SizeIn(parentSize);
    return {-m_pivot.x * s.x, -m_pivot.y * s.y, s.x, s.y};
}

} // namespace engine
