/*
 * Fills a holder with the product rows of one category and puts together the packs page.
 * SetItemList works from the holder and category that SetData stores, so SetData has to come
 * first.
 */
#include "ui/store/RegularProductList.hpp"

#include "data/store/ProductDataManager.hpp"
#include "engine/core/Transform.hpp"
#include "library/util/GameObjectTool.hpp"
#include "ui/store/EventProductList.hpp"
#include "ui/store/ProductItem.hpp"

namespace zib {

void RegularProductList::SetData(engine::Transform* holder, ITEM_CATEGORY_TYPE eType, std::string_view)
{
    m_tfmHolder = holder;
    m_eType = eType;
    SetItemList();
}

void RegularProductList::SetItemList()
{
    AddProductRows(i_objSource_ProductItem.get(), m_tfmHolder.get(), ProductDataManager::Instance().GetList(m_eType));
}

void FillPackPage(engine::Transform* holder, EventProductList* events, RegularProductList* packs)
{
    // Both lists only add rows, so without this a refill would leave the old rows above the new
    // ones. A null list just leaves its section out.
    GameObjectTool::RemoveAllChild(holder);
    if (events)
        events->SetData(holder);
    if (packs)
        packs->SetData(holder, ITEM_CATEGORY_TYPE::GAME_CASH);
}

} // namespace zib
