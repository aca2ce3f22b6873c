/*
 * Keeps a count of the rows in a grid and sets the content's height from it. Each change to the
 * rows goes through the count first and AdjustPanelSize second, so rows parented to the grid
 * elsewhere need ApplyPreInsertItem to be counted.
 */
#include "ui/setting/VScrollPanelManager.hpp"

#include "engine/core/Transform.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "library/util/GameObjectTool.hpp"

namespace zib {

void VScrollPanelManager::ApplyPreInsertItem()
{
    m_nItemCount = GRID ? GRID->transform()->childCount() : 0;
    AdjustPanelSize();
}

void VScrollPanelManager::AddItem(GameObject* item)
{
    if (!item || !GRID)
        return;
    item->transform()->SetParent(GRID->transform(), false);
    item->transform()->SetLocalPosition(engine::Vector3::zero());
    item->transform()->SetLocalScale(engine::Vector3::one());
    item->SetActive(true);
    ++m_nItemCount;
    AdjustPanelSize();
}

void VScrollPanelManager::RemoveAll()
{
    if (GRID)
        GameObjectTool::RemoveAllChild(GRID->transform());
    m_nItemCount = 0;
    AdjustPanelSize();
}

void VScrollPanelManager::AdjustPanelSize()
{
    if (!ITEM_HOLDER_RECT || !GRID)
        return;
    const float cell = GRID->cellSize().y;
    // Each row but the last brings its spacing: three rows of 88 with a spacing of 8 give 96 * 2 +
    // 88 = 280.
    const float spacing = GRID->spacing().y;
    // With no rows this is minus the spacing, as the formula gives.
    const float height = (cell + spacing) * static_cast<float>(m_nItemCount - 1) + cell;
    ITEM_HOLDER_RECT->SetSizeDelta({ITEM_HOLDER_RECT->sizeDelta().x, height});
}

} // namespace zib
