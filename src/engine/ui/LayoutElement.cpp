/*
 * Stores the size overrides of a node and reports changes to its RectTransform through Changed, so
 * that layouts reading them can notice. Enabling and disabling take the same path.
 */
#include "engine/ui/LayoutElement.hpp"

#include "engine/core/GameObject.hpp"

#include "engine/ui/RectTransform.hpp"

namespace engine {

void LayoutElement::Changed()
{
    // A node without a RectTransform has nothing to mark, so the new values are just stored.
    if (auto* rt = RectTransform::Of(transform()))
        rt->MarkLayoutInputChanged();
}

void LayoutElement::SetIgnoreLayout(bool ignore)
{
    if (ignore == m_ignoreLayout)
        return;
    m_ignoreLayout = ignore;
    Changed();
}

void LayoutElement::SetMinSize(float width, float height)
{
    m_minWidth = width;
    m_minHeight = height;
    Changed();
}

void LayoutElement::SetPreferredSize(float width, float height)
{
    m_preferredWidth = width;
    m_preferredHeight = height;
    Changed();
}

void LayoutElement::SetFlexibleSize(float width, float height)
{
    m_flexibleWidth = width;
    m_flexibleHeight = height;
    Changed();
}

// Unlike SetIgnoreLayout, this and the size setters mark a change even when the value stays the
// same.
void LayoutElement::SetLayoutPriority(int priority)
{
    m_layoutPriority = priority;
    Changed();
}

} // namespace engine
