#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "data/table/DataLoader.hpp"
#include "data/content/DisplayStringCSV.hpp"
#include "data/content/ItemData.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// The items by id. Its own table loader; the item name table fills the names
// through ApplyDisplayString. Rows are shared so that owned items keep theirs
// across a restart's reload.
class ItemDataManager final : public DataLoader, public engine::Singleton<ItemDataManager> {
    friend class engine::Singleton<ItemDataManager>;
public:

    // Ids must be unique; an unknown category or consume place, or a limit
    // or order that is not a number, makes the table malformed.
    TableResult SetData(std::string_view strCSV) override;
    void DataClear() override { m_itemListById.clear(); }

    // None when the table has no such item.
    std::shared_ptr<const ItemData> GetById(int32_t id) const;
    std::shared_ptr<const ItemData> GetById(ITEM_PREDEFINED_ID id) const { return GetById(static_cast<int32_t>(id)); }
    const std::map<int32_t, std::shared_ptr<ItemData>>& Items() const { return m_itemListById; }

    // Names in the phrase store's current language; names of unknown items,
    // or names arriving before any item, are dropped.
    void ApplyDisplayString(const std::vector<DisplayStringCSV>& rows);

private:
    ItemDataManager() = default;

    std::map<int32_t, std::shared_ptr<ItemData>> m_itemListById;
};

} // namespace zib
