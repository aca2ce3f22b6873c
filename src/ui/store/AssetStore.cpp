/*
 * Fills the store's holder with cash products on the first opening and keeps those rows
 * afterwards.
 */
#include "ui/store/AssetStore.hpp"

#include "engine/core/Transform.hpp"
#include "library/util/GameObjectTool.hpp"
#include "ui/store/RegularProductList.hpp"

namespace zib {

void AssetStore::Open()
{
    UIScreen::Open();
    if (!m_bInit) {
        SetData();
        m_bInit = true;
    }
}

void AssetStore::SetData()
{
    // Emptied first, so a repeated call doesn't double the rows.
    GameObjectTool::RemoveAllChild(i_tfmItemHolder.get());
    if (i_objRegularProductList)
        i_objRegularProductList->SetData(i_tfmItemHolder.get(), ITEM_CATEGORY_TYPE::GAME_CASH);
}

} // namespace zib
