/*
 * Runs a horizontal row in which the item nearest the centre is selected, enlarged and raised. The
 * holder's x is the shared state: each item has one x that centres it, and distance from that x
 * decides its scale, its lift and which item is nearest. A drag's end selects the nearest item and
 * starts Snap, which eases the holder onto it; SelectItemForce jumps there at once.
 */
#include "ui/lobby/character/HScrollPanelManager_CenterSelect.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "ui/lobby/character/CenterSelectItem.hpp"

namespace zib {

float HScrollPanelManager_CenterSelect::Pitch() const { return i_objGrid ? i_objGrid->cellSize().x : 0.0f; }

float HScrollPanelManager_CenterSelect::HolderX() const
{
    return i_rtfmItemHolder ? i_rtfmItemHolder->anchoredPosition().x : 0.0f;
}

void HScrollPanelManager_CenterSelect::SetHolderX(float x)
{
    if (i_rtfmItemHolder)
        i_rtfmItemHolder->SetAnchoredPositionX(x);
}

float HScrollPanelManager_CenterSelect::Calculate_Holder_X(int32_t i) const
{
    // Assumes a holder pivoted at its middle. With three items and a pitch of 330, items 0, 1 and
    // 2 are centred at x = 330, 0 and -330.
    return static_cast<float>(m_nItemCount - 1) * Pitch() * 0.5f - static_cast<float>(i) * Pitch();
}

void HScrollPanelManager_CenterSelect::AdjustHolderRectSize()
{
    if (!i_rtfmItemHolder)
        return;
    const float clip = i_rtfmClip ? i_rtfmClip->rect().width : 0.0f;
    // One clip width plus a pitch for each item after the first, so both end items can reach the
    // centre; an empty row keeps the clip's width.
    i_rtfmItemHolder->SetWidth(clip + Pitch() * static_cast<float>(std::max(m_nItemCount - 1, 0)));
}

float HScrollPanelManager_CenterSelect::ScaleAt(float distance)
{
    if (distance > THRESHOLD_DISTANCE_MIN_CHARACTER_SCALE)
        return MIN_CHARACTER_SCALE;
    // Falls in a straight line from 1 at distance 0 to the minimum at the threshold. The distance
    // must not be negative, which is why callers pass an absolute value.
    return MIN_CHARACTER_SCALE +
           (1.0f - MIN_CHARACTER_SCALE) * (THRESHOLD_DISTANCE_MIN_CHARACTER_SCALE - distance) / THRESHOLD_DISTANCE_MIN_CHARACTER_SCALE;
}

float HScrollPanelManager_CenterSelect::LiftAt(float distance) const
{
    // Maps the scale back to 0..1, so lift and size change together: full at the centre, none from
    // the threshold on.
    return (ScaleAt(distance) - MIN_CHARACTER_SCALE) / (1.0f - MIN_CHARACTER_SCALE) * i_fDelta_Y_Selected;
}

int32_t HScrollPanelManager_CenterSelect::ResizeAllItem()
{
    if (!i_objGrid)
        return 0;
    const float x = HolderX();
    int32_t nearest = 0;
    float best = 0.0f;
    const auto& children = i_objGrid->gameObject()->children();
    for (size_t k = 0; k < children.size(); ++k) {
        const int32_t i = static_cast<int32_t>(k);
        const float d = std::fabs(Calculate_Holder_X(i) - x);
        if (auto* item = children[k]->GetComponent<CenterSelectItem>()) {
            item->SetScale(ScaleAt(d));
            item->AdjustPositionY(LiftAt(d));
        }
        // The strict comparison gives a tie to the lower index; an empty row yields 0.
        if (k == 0 || d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

void HScrollPanelManager_CenterSelect::AddItem(GameObject* item)
{
    if (!item || !i_objGrid)
        return;
    item->transform()->SetParent(i_objGrid->transform(), false);
    item->SetActive(true);
    item->transform()->SetLocalScale(engine::Vector3::one());
    item->transform()->SetLocalPosition(engine::Vector3::zero());
    // Counted before resizing, since the holder's width and the items' centring positions both
    // depend on the count.
    ++m_nItemCount;
    AdjustHolderRectSize();
    ResizeAllItem();
}

void HScrollPanelManager_CenterSelect::RemoveAll()
{
    if (i_objGrid) {
        // Pointers are copied first so that destroying items cannot disturb the list being walked.
        std::vector<GameObject*> items;
        for (const auto& child : i_objGrid->gameObject()->children())
            items.push_back(child.get());
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            engine::Destroy(*it);
    }
    m_nItemCount = 0;
    AdjustHolderRectSize();
    m_bAutoAdjustPosition = false;
}

void HScrollPanelManager_CenterSelect::SelectItemForce(int32_t i)
{
    if (i_objScrollRect)
        i_objScrollRect->StopMovement();
    SetHolderX(Calculate_Holder_X(i));
    m_nSelectedItem = i;
    // Raised even when the item was already selected, unlike an unforced OnChangeSelected.
    OnChangeSelectedEventHandler.Raise(i);
    ResizeAllItem();
}

void HScrollPanelManager_CenterSelect::OnChangeSelected(int32_t i, bool force)
{
    if (!force && i == m_nSelectedItem)
        return;
    m_nSelectedItem = i;
    OnChangeSelectedEventHandler.Raise(i);
}

void HScrollPanelManager_CenterSelect::OnScrollBegin()
{
    m_bAutoAdjustPosition = false;
    OnScrollBeginEventHandler.Raise();
}

void HScrollPanelManager_CenterSelect::OnScrollEnd()
{
    // Set before Snap starts, because its loop runs just while this flag holds; clearing it, as a
    // new drag does, ends the easing.
    m_bAutoAdjustPosition = true;
    OnChangeSelected(ResizeAllItem(), false);
    StopRoutine("Snap");
    if (isActiveAndEnabled())
        StartRoutine(Snap(), "Snap");
}

engine::Routine HScrollPanelManager_CenterSelect::Snap()
{
    if (i_objScrollRect)
        i_objScrollRect->SetDecelerationRate(0.0f);
    co_await engine::NextFrame();
    const float target = Calculate_Holder_X(m_nSelectedItem);
    float x = HolderX();
    // Starts at a tenth of the distance and shrinks by a tenth per frame: from 100 away the steps
    // are 10, 9, 8.1 and so on. The floor of 1 below makes sure it arrives, and passing the target
    // is clamped to it.
    float step = std::fabs(x - target) * 0.1f;
    const float direction = x > target ? -1.0f : 1.0f;
    while (m_bAutoAdjustPosition) {
        x += step * direction;
        if ((direction < 0.0f && x <= target) || (direction > 0.0f && x >= target)) {
            x = target;
            m_bAutoAdjustPosition = false;
        }
        step = std::max(step * 0.9f, 1.0f);
        SetHolderX(x);
        co_await engine::NextFrame();
    }
    if (i_objScrollRect)
        i_objScrollRect->SetDecelerationRate(1.0f);
    OnScrollEndEventHandler.Raise();
}

} // namespace zib
