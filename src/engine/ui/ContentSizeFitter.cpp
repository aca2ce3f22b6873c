/*
 * Resizes its own node along each axis to the minimum or preferred size that LayoutUtility
 * reports. The two axes share Fit, which leaves an unconstrained axis untouched. Enabling and
 * disabling register and unregister it with UiSystem as a layout controller. The setters go
 * through Changed only when a mode differs, so setting the same mode again does not disturb the
 * layout.
 */
#include "engine/ui/ContentSizeFitter.hpp"

#include "engine/core/GameObject.hpp"

#include "engine/ui/LayoutHash.hpp"
#include "engine/ui/LayoutUtility.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

void ContentSizeFitter::OnEnable() { UiSystem::Get().RegisterLayoutController(this); }

void ContentSizeFitter::OnDisable() { UiSystem::Get().UnregisterLayoutController(this); }

void ContentSizeFitter::Changed()
{
    ++m_settingsVersion;
    if (auto* rt = RectTransform::Of(transform()))
        rt->MarkLayoutInputChanged();
}

void ContentSizeFitter::SetHorizontalFit(FitMode m)
{
    if (m == m_horizontalFit)
        return;
    m_horizontalFit = m;
    Changed();
}

void ContentSizeFitter::SetVerticalFit(FitMode m)
{
    if (m == m_verticalFit)
        return;
    m_verticalFit = m;
    Changed();
}

void ContentSizeFitter::Fit(int axis)
{
    auto* rt = RectTransform::Of(transform());
    FitMode mode = axis == 0 ? m_horizontalFit : m_verticalFit;
    if (!rt || mode == FitMode::Unconstrained)
        return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                          : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

uint64_t ContentSizeFitter::LayoutSignature() const
{
    LayoutHash h;
    // The counter stands in for both fit modes: Changed raises it on each real change, so the
    // signature moves with the settings.
    h.Add(m_settingsVersion);
    if (auto* rt = RectTransform::Of(transform())) {
        // Its size, not its position: a scrolled list must not lay out again.
        h.Add(rt->size());
        h.Add(rt->layoutInputVersion());
    }
    return h.value();
}

} // namespace engine
