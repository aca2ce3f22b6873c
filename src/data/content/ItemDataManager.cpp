/*
 * Builds the item map from its table and later writes display names into the same items. SetData
 * must succeed before ApplyDisplayString can have any effect, and since it creates new items
 * without names, the name table has to be applied again after each reload. Items are shared
 * pointers, so a holder keeps its item after the map is replaced or cleared, but later names reach
 * only the items now in the map.
 */
#include "data/content/ItemDataManager.hpp"

#include "data/table/CSV2Class.hpp"
#include "data/content/DisplayStringRows.hpp"
#include "data/content/ItemDataCSV.hpp"
#include "engine/core/Log.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "library/util/NumberText.hpp"

namespace zib {

TableResult ItemDataManager::SetData(std::string_view strCSV)
{
    Log::Info("Item Data Loaded : ", strCSV);
    CSV2Class<ItemDataCSV> reader;
    if (TableResult result = reader.Load(strCSV); !result)
        return result;

    // Rows gather in a local map, so a fault in any row leaves the current items as they were.
    std::map<int32_t, std::shared_ptr<ItemData>> items;
    const auto& rows = reader.All();
    for (size_t i = 0; i < rows.size(); ++i) {
        const ItemDataCSV& row = rows[i];
        const int line = reader.LineOf(i);
        auto item = std::make_shared<ItemData>();
        // An unreadable id does not stop the load by itself: it becomes 0. A second row that also
        // ends up as 0 then fails as a duplicate.
        item->ID = ItemDataCSV::ConvertItemId(row.ID);

        // An empty cell keeps the default from ItemData, here 2147483647 for no limit.
        if (!row.StartingPointConsumeLimit.empty()) {
            std::optional<int32_t> limit = NumberText::ParseInt32(row.StartingPointConsumeLimit);
            if (!limit)
                return TableResult::Fail(line, reader.ColumnOf("StartingPointConsumeLimit"),
                                         StrCat("\"", row.StartingPointConsumeLimit, "\" is not a 32-bit integer"));
            item->StartingPointConsumeLimit = *limit;
        }
        if (!row.StartingPointDisplayOrder.empty()) {
            std::optional<int32_t> order = NumberText::ParseInt32(row.StartingPointDisplayOrder);
            if (!order)
                return TableResult::Fail(line, reader.ColumnOf("StartingPointDisplayOrder"),
                                         StrCat("\"", row.StartingPointDisplayOrder, "\" is not a 32-bit integer"));
            item->StartingPointDisplayOrder = *order;
        }
        // Unlike the limit, order and place cells, the category has no exemption for an empty
        // cell.
        std::optional<ITEM_CATEGORY_TYPE> category = EnumNames::Parse(row.Category, kItemCategoryTypeNames);
        if (!category)
            return TableResult::Fail(line, reader.ColumnOf("Category"),
                                     StrCat("\"", row.Category, "\" is not an item category"));
        item->CategoryType = *category;
        if (!row.ConsumePlace.empty()) {
            std::optional<ITEM_CONSUME_PLACE_TYPE> place =
                EnumNames::Parse(row.ConsumePlace, kItemConsumePlaceTypeNames);
            if (!place)
                return TableResult::Fail(line, reader.ColumnOf("ConsumePlace"),
                                         StrCat("\"", row.ConsumePlace, "\" is not a consume place"));
            item->ConsumePlaceType = *place;
        }
        // Copied out because the pointer is moved into the map on the next line, while the error
        // text still needs the id.
        const int32_t id = item->ID;
        if (!items.emplace(id, std::move(item)).second)
            return TableResult::Fail(line, reader.ColumnOf("ID"), StrCat("the item id ", id, " is given twice"));
    }
    m_itemListById = std::move(items);
    return TableResult::Ok();
}

std::shared_ptr<const ItemData> ItemDataManager::GetById(int32_t id) const
{
    auto it = m_itemListById.find(id);
    return it == m_itemListById.end() ? nullptr : it->second;
}

void ItemDataManager::ApplyDisplayString(const std::vector<DisplayStringCSV>& rows)
{
    if (rows.empty() || m_itemListById.empty())
        return;
    ApplyDisplayStringRows(
        rows, [](std::string_view id) { return std::optional<int32_t>(ItemDataCSV::ConvertItemId(id)); },
        [this](int32_t id, std::string_view text) {
            // Uses find rather than indexing, which would add an empty entry for an unknown id.
            auto it = m_itemListById.find(id);
            if (it != m_itemListById.end())
                it->second->DisplayString = text;
        });
}

} // namespace zib
