#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Transform.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/ui/Rect.hpp"
#include "engine/ui/UiNodeParts.hpp"

namespace engine {

// The transform of a UI node: a rectangle placed inside its parent's rectangle.
// The anchors are fractions of the parent's rectangle (equal anchors pin a
// point, different ones stretch), the pivot a fraction of this rectangle, and
// the anchored position the pivot's offset from the anchor point. The local
// position of the Transform stays the truth (as for any node), so code that
// moves a node with SetLocalPosition sees the same anchored position back; when
// a parent's rectangle changes, children keep their anchored positions. A node
// moved under another parent keeping its local values (a copy of a template,
// SetParent(p, false)) keeps its anchors, pivot, anchored position and size
// delta: it reads them at once, and is placed for the new parent by the next
// setter or layout pass. A node moved keeping its world position takes the
// anchored position its new local position gives.
class RectTransform final : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    RectTransform(const RectTransform& other);
    ~RectTransform() override = default;

    // The transform as a UI node, or null (a plain 3D node).
    static RectTransform* Of(Transform* t);
    static const RectTransform* Of(const Transform* t);

    Vector2 anchorMin() const { return m_anchorMin; }
    Vector2 anchorMax() const { return m_anchorMax; }
    Vector2 pivot() const { return m_pivot; }
    Vector2 sizeDelta() const { return m_sizeDelta; }
    Vector2 anchoredPosition() const;
    // Corner offsets from the anchors: lower left and upper right.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    // The rectangle in local space, around the pivot.
    Rect rect() const;
    Vector2 size() const;
    float width() const { return size().x; }
    float height() const { return size().y; }

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    // Keeps the anchored position, so the rectangle moves around the new pivot.
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPositionX(float x);
    void SetAnchoredPositionY(float y);
    void SetSizeDelta(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Makes the rectangle this wide (or high) whatever the anchors, keeping the other axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetWidth(float w) { SetSizeWithCurrentAnchors(Axis::Horizontal, w); }
    void SetHeight(float h) { SetSizeWithCurrentAnchors(Axis::Vertical, h); }
    // Anchors at the parent's corners and zero offsets: fills the parent.
    void StretchToParent();
    // Pins one axis to a parent edge: `inset` from it, `size` long (how layout
    // groups place their children).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Lower left, upper left, upper right, lower right, in world space. Under a
    // screen canvas, world units are screen pixels.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The screen-space box around the world corners.
    Rect ScreenRect() const;
    // The point of this rectangle's plane under a screen point, in local space;
    // false when the plane is seen edge-on.
    bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // The same test against a rectangle already known (walks that pass sizes down).
    bool ContainsScreenPoint(Vector2 screen, const Rect& localRect) const;
    // The rectangle this node has inside a parent of the given size.
    Rect RectInParentOfSize(Vector2 parentSize) const;

    // The parent as a UI node, or null at the top of a UI tree.
    RectTransform* parentRect() const;

    // Layout inputs of this node (a text's string, a layout element's sizes)
    // changed: layout groups and size fitters around it look again.
    void MarkLayoutInputChanged() { ++m_layoutInputVersion; }
    uint32_t layoutInputVersion() const { return m_layoutInputVersion; }

    // The node's UI components (see UiNodeParts).
    const UiNodeParts& parts() const;

    // Re-applies rectangle sizes below this node after a change that bypassed the
    // setters (a reparent, a copy placed under a differently sized parent). The
    // layout pass calls it every frame on each canvas.
    void RevalidateTree();

private:
    Vector2 ParentSize() const;
    Vector2 ParentPivot() const;
    Vector2 SizeIn(Vector2 parentSize) const;
    Vector2 AnchorReference(Vector2 parentSize, Vector2 parentPivot) const;
    // Applies a change of anchors, pivot, size or anchored position, keeping the
    // children's anchored positions.
    template <class F>
    void Change(F&& mutate);
    // Puts the local position where the anchored position says under the
    // current parent and remembers that parent rectangle; `changed` marks the
    // transform changed even when the position stays, `reshaped` (size or
    // pivot changed) re-places the children.
    void Place(Vector2 anchored, bool changed, bool reshaped);
    // Re-places the node for its current parent rectangle, keeping its anchored position.
    void Replace();
    void ReplaceChildren(Vector2 ownSize);
    bool PlacedFor(const Transform* parentT, Vector2 parentSize, Vector2 parentPivot) const;
    // The local position still answers to the parent rectangle it was placed in.
    bool HoldsPlacement() const;
    void RevalidateBelow(Vector2 ownSize);

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100.0f, 100.0f};
    // The parent rectangle the local position was last placed in: a move the
    // setters cannot see (a reparent, a copy, a parent resized from above) is
    // told from it, and the anchored position is read against it until the
    // node is placed again.
    Ref<Transform> m_placedParent;
    Vector2 m_placedParentSize;
    Vector2 m_placedParentPivot;
    Vector2 m_placedLocal;
    uint32_t m_layoutInputVersion = 0;
    mutable UiNodeParts m_parts;
};

} // namespace engine
