/*
 * Loads the product table into two id-keyed maps, one for single products and one for set
 * products, and answers lookups from them. SetData builds every row into copies of the maps and
 * swaps them in only when the whole table is good. Display phrases may arrive before or after the
 * products: ApplyDisplayString either writes them onto the loaded products or leaves them in a
 * waiting list that the next successful SetData applies.
 */
#include "data/store/ProductDataManager.hpp"

#include "data/table/CSV2Class.hpp"
#include "data/content/DisplayStringRows.hpp"
#include "data/store/ProductDataCSVRow.hpp"
#include "engine/core/Log.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "library/util/NumberText.hpp"

namespace zib {

TableResult ProductDataManager::SetData(std::string_view strCSV)
{
    Log::Info("Product Data Loaded : ", strCSV);
    CSV2Class<ProductDataCSVRow> reader;
    if (TableResult result = reader.Load(strCSV); !result)
        return result;

    // Built aside first: a rejected table leaves the products as they were.
    ProductMap<ProductData> singles = m_productById;
    // The copies share their product pointers with the live maps, but Set only replaces pointers,
    // so live products stay unchanged. Starting from the current contents means a second load adds
    // to the products or replaces them by id; ids absent from the new table remain until
    // DataClear.
    ProductMap<SetProductData> sets = m_setProductById;
    const auto& rows = reader.All();
    for (size_t i = 0; i < rows.size(); ++i) {
        ProductData::BuildError error;
        std::shared_ptr<ProductData> product = ProductData::Create(rows[i], error);
        if (!product)
            return TableResult::Fail(reader.LineOf(i), reader.ColumnOf(error.column),
                                     StrCat("product ", rows[i].ID, ": ", error.message));
        if (product->IsSetProduct())
            sets.Set(std::static_pointer_cast<SetProductData>(product));
        else
            singles.Set(std::move(product));
    }
    m_productById = std::move(singles);
    m_setProductById = std::move(sets);

    // This must follow the two moves above, since the phrases are looked up in the member maps.
    // The rows go to a local first because ApplyDisplayString also works on the member list.
    if (!m_displayStringCSVList.empty()) {
        std::vector<DisplayStringCSV> waiting = std::move(m_displayStringCSVList);
        m_displayStringCSVList.clear();
        ApplyDisplayString(waiting);
    }
    return TableResult::Ok();
}

void ProductDataManager::DataClear()
{
    // Waiting phrases are dropped as well, so they cannot land on a table loaded later.
    m_productById.Clear();
    m_setProductById.Clear();
    m_displayStringCSVList.clear();
}

void ProductDataManager::ApplyDisplayString(const std::vector<DisplayStringCSV>& rows)
{
    // Only the single-product map decides whether the phrases can be applied yet.
    if (rows.empty() || WaitForTable(m_displayStringCSVList, !m_productById.Empty(), rows))
        return;
    // Single products are searched first, so an id present in both maps changes only the single
    // one.
    ApplyDisplayStringRows(rows, NumberText::ParseInt32, [this](int32_t id, std::string_view text) {
        if (std::shared_ptr<ProductData> single = m_productById.Find(id))
            single->SetDisplayString(text);
        else if (std::shared_ptr<SetProductData> set = m_setProductById.Find(id))
            set->SetDisplayString(text);
    });
    m_displayStringCSVList.clear();
}

std::vector<std::shared_ptr<const ProductData>> ProductDataManager::GetRunningProductList() const
{
    std::vector<std::shared_ptr<const ProductData>> list;
    for (const auto& product : m_productById.InOrder()) {
        // An item not listed here stays out of the result, even when the product table sells it.
        switch (static_cast<ITEM_PREDEFINED_ID>(product->ItemData()->ID)) {
        case ITEM_PREDEFINED_ID::T_USE_RIDE:
        case ITEM_PREDEFINED_ID::T_2X_OBTAIN_START:
        case ITEM_PREDEFINED_ID::T_MEGA_HEAD_START:
        case ITEM_PREDEFINED_ID::T_RIDE_COOLTIME_REDUCER:
        case ITEM_PREDEFINED_ID::T_RIDE_TIME_BOOSTER:
            list.push_back(product);
            break;
        default:
            break;
        }
    }
    return list;
}

std::vector<std::shared_ptr<const SetProductData>> ProductDataManager::GetEventProductList() const
{
    // Converts to pointers to const, so callers share the products but cannot change them through
    // this list.
    return {m_setProductById.InOrder().begin(), m_setProductById.InOrder().end()};
}

std::shared_ptr<const ProductData> ProductDataManager::GetById(int32_t id) const { return m_productById.Find(id); }

std::shared_ptr<const ProductData> ProductDataManager::GetByItemID(int32_t itemId) const
{
    // Ignores what the player holds: when several levels sell one upgrade item, the earliest in
    // the table is returned.
    for (const auto& product : m_productById.InOrder())
        if (product->ItemData()->ID == itemId)
            return product;
    return nullptr;
}

std::shared_ptr<const SetProductData> ProductDataManager::GetSetProductDataByID(int32_t id) const
{
    return m_setProductById.Find(id);
}

std::shared_ptr<const ProductData> ProductDataManager::GetSuccessional(const ProductData& product) const
{
    // A set product has no single item and ends here. The INT32_MAX test keeps the id + 1 below
    // from overflowing.
    std::shared_ptr<const zib::ItemData> item = product.ItemData();
    if (!item || item->CategoryType != ITEM_CATEGORY_TYPE::UPGRADE || product.ID() == INT32_MAX)
        return nullptr;
    // Levels must have consecutive ids. For product 101 this looks up 102; if 102 is absent or
    // sells another item, 101 is the last level.
    std::shared_ptr<const ProductData> next = m_productById.Find(product.ID() + 1);
    // Only the same upgrade: the next id may begin another item's family.
    if (!next || next->ItemData()->ID != item->ID)
        return nullptr;
    return next;
}

} // namespace zib
