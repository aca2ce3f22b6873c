/*
 * Fills the holder with the UPGRADE category once; m_bInit makes later openings return before the
 * clear, so the rows stay.
 */
#include "ui/store/TabUpgrade.hpp"

#include "engine/core/Transform.hpp"
#include "library/util/GameObjectTool.hpp"
#include "ui/store/RegularProductList.hpp"

namespace zib {

void TabUpgrade::OnOpen()
{
    if (m_bInit)
        return;
    GameObjectTool::RemoveAllChild(i_tfmItemHolder.get());
    if (i_objRegularProductList)
        i_objRegularProductList->SetData(i_tfmItemHolder.get(), ITEM_CATEGORY_TYPE::UPGRADE);
    m_bInit = true;
}

} // namespace zib
