/*
 * Shared base work of the layout groups: it collects the children that take part, stores the
 * measured totals per axis and turns alignment and padding into positions.
 * CalculateLayoutInputHorizontal builds the child list that both axes then use, so it has to run
 * before the other layout steps. LayoutSignature hashes the settings, the group's size and the
 * state of its children, and SettingsChanged alters that hash by raising the version.
 */
#include "engine/ui/LayoutGroup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/LayoutUtility.hpp"
#include "engine/ui/LayoutHash.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

// The child list and totals are left out: the pointers belong to the source's children, and the
// copy fills its own on its first layout pass.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other), ILayoutElement(other), ILayoutController(other), m_settingsVersion(other.m_settingsVersion),
      m_padding(other.m_padding), m_childAlignment(other.m_childAlignment)
{
}

RectTransform* LayoutGroup::rectTransform() const { return RectTransform::Of(transform()); }

void LayoutGroup::OnEnable()
{
    UiSystem::Get().RegisterLayoutController(this);
    if (RectTransform* rt = rectTransform())
        rt->MarkLayoutInputChanged();
}

void LayoutGroup::OnDisable()
{
    // Marking the input as changed matters here too, since a parent layout may have used the sizes
    // this group reported.
    UiSystem::Get().UnregisterLayoutController(this);
    if (RectTransform* rt = rectTransform())
        rt->MarkLayoutInputChanged();
}

void LayoutGroup::SettingsChanged()
{
    ++m_settingsVersion;
    if (RectTransform* rt = rectTransform())
        rt->MarkLayoutInputChanged();
}

void LayoutGroup::SetPadding(const RectOffset& p)
{
    if (p == m_padding)
        return;
    m_padding = p;
    SettingsChanged();
}

void LayoutGroup::SetChildAlignment(TextAnchor a)
{
    if (a == m_childAlignment)
        return;
    m_childAlignment = a;
    SettingsChanged();
}

void LayoutGroup::CalculateLayoutInputHorizontal()
{
    // Cleared before the early return, so a group without a game object keeps no old pointers.
    m_rectChildren.clear();
    GameObject* go = gameObject();
    if (!go)
        return;
    for (const auto& child : go->children()) {
        if (child->IsDestroyed() || !child->activeInHierarchy())
            continue;
        auto* rt = RectTransform::Of(child->transform());
        if (!rt || LayoutUtility::IgnoresLayout(*rt))
            continue;
        m_rectChildren.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis)
{
    m_totalMin[axis] = min;
    m_totalPreferred[axis] = preferred;
    m_totalFlexible[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const
{
    return axis == 0 ? HorizontalFraction(m_childAlignment) : VerticalFractionFromTop(m_childAlignment);
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    RectTransform* rt = rectTransform();
    float available = rt ? rt->size()[axis] : 0.0f;
    float required = requiredSpaceWithoutPadding +
                     static_cast<float>(axis == 0 ? m_padding.horizontal() : m_padding.vertical());
    float surplus = available - required;
    // A width of 400 with 10 padding on both sides and 200 required leaves a surplus of 180, so
    // centred children start at 10 + 90 = 100. When the children do not fit, the surplus is
    // negative and a centred block sticks out on both sides.
    return static_cast<float>(axis == 0 ? m_padding.left : m_padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size)
{
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos)
{
    SetChildAlongAxis(child, axis, pos, child.size()[axis]);
}

uint64_t LayoutGroup::LayoutSignature() const
{
    LayoutHash s;
    s.Add(m_settingsVersion);
    if (RectTransform* rt = rectTransform())
        s.Add(rt->size());
    if (GameObject* go = gameObject()) {
        for (const auto& child : go->children()) {
            RectTransform* rt = RectTransform::Of(child->transform());
            if (!rt)
                continue;
            // The address goes into an order-dependent hash, so swapping two siblings or replacing
            // a child changes the result.
            s.Add(static_cast<const void*>(rt));
            // Inactive children are hashed with their flag, so switching one on or off is noticed.
            s.Add(child->activeSelf() && !child->IsDestroyed());
            s.Add(rt->layoutInputVersion());
            // What the group writes or reads: a child moved or resized by code is
            // put back; turning or scaling one (a carousel's items) is not layout.
            Vector3 lp = rt->localPosition();
            // Depth is left out, so moving a child along z does not cause a layout.
            s.Add(Vector2(lp.x, lp.y));
            s.Add(rt->sizeDelta());
            s.Add(rt->anchorMin());
            s.Add(rt->anchorMax());
            s.Add(rt->pivot());
        }
    }
    return s.value();
}

} // namespace engine
