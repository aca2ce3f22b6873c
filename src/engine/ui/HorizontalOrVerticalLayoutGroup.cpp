/*
 * Measures and places children along one axis at a time, for rows and columns alike. CalcAlongAxis
 * sums up the children into the group's min, preferred and flexible totals, and
 * SetChildrenAlongAxis reads those totals back to share out the real size, so the measuring call
 * for an axis has to come first. Both get child sizes from GetChildSizes under the same flags,
 * which keeps totals and placed sizes in agreement. The setters return early when nothing changes
 * and otherwise ask for a new layout through SettingsChanged.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.hpp"

#include "engine/ui/LayoutUtility.hpp"

namespace engine {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s)
{
    if (s == m_spacing)
        return;
    m_spacing = s;
    SettingsChanged();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlSize(bool width, bool height)
{
    if (width == m_childControlWidth && height == m_childControlHeight)
        return;
    m_childControlWidth = width;
    m_childControlHeight = height;
    SettingsChanged();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpand(bool width, bool height)
{
    if (width == m_childForceExpandWidth && height == m_childForceExpandHeight)
        return;
    m_childForceExpandWidth = width;
    m_childForceExpandHeight = height;
    SettingsChanged();
}

void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool r)
{
    if (r == m_reverseArrangement)
        return;
    m_reverseArrangement = r;
    SettingsChanged();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const
{
    if (controlSize) {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // A child the group does not size counts its current size as both min and preferred, so a
        // small group cannot squeeze it.
        min = child.size()[axis];
        preferred = min;
        flexible = 0.0f;
    }
    // This is a floor, not a fixed weight: a child with weight 3 keeps its larger share, while one
    // with 0 is raised to 1.
    if (forceExpand)
        flexible = Mathf::Max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical)
{
    const float combinedPadding = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    const bool controlSize = axis == 0 ? m_childControlWidth : m_childControlHeight;
    const bool forceExpand = axis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
    // The cross axis: the group is as big as its biggest child.
    const bool alongOtherAxis = isVertical != (axis == 1);

    float totalMinimum = combinedPadding;
    float totalPref = combinedPadding;
    float totalFlex = 0.0f;
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMinimum = Mathf::Max(min + combinedPadding, totalMinimum);
            totalPref = Mathf::Max(preferred + combinedPadding, totalPref);
            totalFlex = Mathf::Max(flexible, totalFlex);
        } else {
            // A gap is added after each child and the last one is taken off after the loop:
            // padding 20, spacing 10 and children of 100 and 50 give 20 + 110 + 60 - 10 = 180.
            totalMinimum += min + m_spacing;
            totalPref += preferred + m_spacing;
            totalFlex += flexible;
        }
    }
    // An empty group added no gap, so there is none to take back and its size stays at the
    // padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMinimum -= m_spacing;
        totalPref -= m_spacing;
    }
    totalPref = Mathf::Max(totalMinimum, totalPref);
    SetLayoutInputForAxis(totalMinimum, totalPref, totalFlex, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical)
{
    RectTransform* self = rectTransform();
    if (!self)
        return;
    const float size = self->size()[axis];
    const bool controlSize = axis == 0 ? m_childControlWidth : m_childControlHeight;
    const bool forceExpand = axis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = rectChildren();
    const int n = static_cast<int>(children.size());
    const float combinedPadding = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());

    auto childAt = [&](int i) -> RectTransform& {
        return *children[static_cast<size_t>(m_reverseArrangement ? n - 1 - i : i)];
    };

    if (alongOtherAxis) {
        const float innerSize = size - combinedPadding;
        for (int i = 0; i < n; ++i) {
            RectTransform& child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // A flexible child may grow up to `size`, so it fills the inner space; another stops
            // at its preferred size. With an inner size of 180, a min of 50 and a preferred size
            // of 120, that is 180 or 120.
            float required = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
            float start = StartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its size and is aligned within the space reserved for it: 180
                // reserved for a centred child of 100 gives an offset of 40.
                float offsetInCell = (required - child.size()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float flexibleMultiplier = 0.0f;
    const float surplus = size - totalPreferred(axis);
    if (surplus > 0.0f) {
        // With no flexible weight the surplus shifts the whole block by the alignment; StartOffset
        // adds the padding itself, so it is taken off here. Otherwise the surplus is split by
        // weight: 90 spare over weights 1 and 2 gives a multiplier of 30, so those children grow
        // by 30 and 60.
        if (totalFlexible(axis) == 0.0f)
            pos = StartOffset(axis, totalPreferred(axis) - combinedPadding);
        else
            flexibleMultiplier = surplus / totalFlexible(axis);
    }
    float minMaxLerp = 0.0f;
    // Totals of 100 min and 200 preferred in a size of 150 give 0.5, so children land halfway
    // between their own two sizes. Below the total min this stays at 0 and the children run past
    // the end. The test above avoids dividing by zero.
    if (totalMin(axis) != totalPreferred(axis))
        minMaxLerp = Mathf::Clamp01((size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)));

    for (int i = 0; i < n; ++i) {
        RectTransform& child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - child.size()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        pos += childSize + m_spacing;
    }
}

} // namespace engine
