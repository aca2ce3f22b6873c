/*
 * Stores the holder and passes the run products to AddProductRows; SetItemList does not clear the
 * holder, so calling it twice adds the rows twice.
 */
#include "ui/store/RunningProductList.hpp"

#include "data/store/ProductDataManager.hpp"
#include "engine/core/Transform.hpp"
#include "ui/store/ProductItem.hpp"

namespace zib {

void RunningProductList::SetData(engine::Transform* holder)
{
    m_tfmHolder = holder;
    SetItemList();
}

void RunningProductList::SetItemList()
{
    AddProductRows(i_objSource_ProductItem.get(), m_tfmHolder.get(), ProductDataManager::Instance().GetRunningProductList());
}

} // namespace zib
