/*
 * Animates a height by countdown: OnClick sets the time left and flips the direction, and Update
 * turns that time into a height until it runs out.
 */
#include "ui/lobby/Menu.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/ui/RectTransform.hpp"

namespace zib {

void Menu::Init()
{
    SetSize(i_fShrinkSize);
    m_bExpand = false;
    m_fRemainTime = 0.0f;
    m_fDistance = i_fExpandSize - i_fShrinkSize;
}

void Menu::SetSize(float f)
{
    if (i_rtfmExpand)
        i_rtfmExpand->SetHeight(engine::Mathf::Clamp(f, i_fShrinkSize, i_fExpandSize));
}

void Menu::OnClick()
{
    const float remain = std::max(m_fRemainTime, 0.0f);
    // With a target of 0.2 and 0.05 left while expanding, the height is 75% out; the press leaves
    // 0.15, which folding reads as 75% too, so nothing jumps.
    m_fRemainTime = i_fTargetTime - remain;
    m_bExpand = !m_bExpand;
}

void Menu::Update()
{
    if (m_fRemainTime <= 0.0f)
        return;
    m_fRemainTime -= engine::Time::deltaTime();
    // A zero time jumps straight to the end.
    const float left = i_fTargetTime > 0.0f ? engine::Mathf::Clamp01(m_fRemainTime / i_fTargetTime) : 0.0f;
    SetSize(i_fShrinkSize + m_fDistance * (m_bExpand ? 1.0f - left : left));
}

} // namespace zib
