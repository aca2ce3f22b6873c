/*
 * Folds the sizes reported by a node's layout elements into one number per property and axis.
 * Every query walks the element list from RectTransform::parts() through Combined and reads the
 * values afresh, so nothing is stored here. Axis 0 reads widths and any other value reads heights.
 */
#include "engine/ui/LayoutUtility.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/LayoutInterfaces.hpp"

namespace engine {

namespace {

enum class Property { Min, Preferred, Flexible };

float Read(const ILayoutElement& e, Property p, int axis)
{
    switch (p) {
    case Property::Min:
        return axis == 0 ? e.minWidth() : e.minHeight();
    case Property::Preferred:
        return axis == 0 ? e.preferredWidth() : e.preferredHeight();
    case Property::Flexible:
        return axis == 0 ? e.flexibleWidth() : e.flexibleHeight();
    }
    return -1.0f;
}

float Combined(const RectTransform& rect, Property p, int axis, float fallback)
{
    const UiNodeParts& parts = rect.parts();
    float best = fallback;
    int bestPriority = -1000000;
    bool found = false;
    for (int i = 0; i < parts.elementCount; ++i) {
        const UiNodeParts::Element& entry = parts.elements[i];
        if (entry.owner->IsDestroyed() || !entry.owner->isActiveAndEnabled())
            continue;
        const ILayoutElement* e = entry.element;
        float v = Read(*e, p, axis);
        // A negative value means the element has nothing to say on this property, so it cannot
        // hide a lower priority: -1 at priority 5 and 30 at priority 1 give 30.
        if (v < 0.0f)
            continue;
        int priority = e->layoutPriority();
        if (!found || priority > bestPriority) {
            best = v;
            bestPriority = priority;
            found = true;
        } else if (priority == bestPriority && v > best) {
            best = v;
        }
    }
    return best;
}

} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) { return Combined(rect, Property::Min, axis, 0.0f); }

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis)
{
    // Min and preferred may come from different elements, so a min of 80 with a preferred of 50
    // has to be raised to 80 here.
    return Mathf::Max(GetMinSize(rect, axis), Combined(rect, Property::Preferred, axis, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis)
{
    return Combined(rect, Property::Flexible, axis, 0.0f);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect)
{
    const UiNodeParts::Ignorer& i = rect.parts().ignorer;
    return i.ignorer && !i.owner->IsDestroyed() && i.owner->isActiveAndEnabled() && i.ignorer->ignoreLayout();
}

} // namespace engine
