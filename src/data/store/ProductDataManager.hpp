#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "data/store/BuyResultType.hpp"
#include "data/content/ContentTypes.hpp"
#include "data/table/DataLoader.hpp"
#include "data/content/DisplayStringCSV.hpp"
#include "data/store/ProductData.hpp"
#include "data/store/SetProductData.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// The store's products and every purchase with coins or keys: products of the
// product table, and costumes, companion toys and vehicles straight from
// their own tables. The product table's loader; its phrases come through
// ProductDataStringLoader.
class ProductDataManager final : public DataLoader, public engine::Singleton<ProductDataManager> {
    friend class engine::Singleton<ProductDataManager>;
public:
    using ON_BUY_RESULT = std::function<void(BUY_RESULT_TYPE)>;


    // A later row with the same ID replaces the earlier one in its place. A
    // row that cannot become a product rejects the table (ProductData::Create).
    TableResult SetData(std::string_view strCSV) override;
    void DataClear() override;

    // Phrases in the current language; before any single product has loaded
    // they wait for the next SetData. Ids that are not numbers, or that no
    // product has, are skipped.
    void ApplyDisplayString(const std::vector<DisplayStringCSV>& rows);

    // Lists in table order. GetList offers a product only while its
    // prerequisite item is held in exactly the required count, so an upgrade
    // level shows only when the level below it is held; NULL_ lists every
    // category.
    std::vector<std::shared_ptr<const ProductData>> GetList(ITEM_CATEGORY_TYPE category) const;
    std::vector<std::shared_ptr<const SetProductData>> GetEventProductList() const;
    // The run-start items sold during a run (no prerequisite test).
    std::vector<std::shared_ptr<const ProductData>> GetRunningProductList() const;
    std::shared_ptr<const ProductData> GetById(int32_t id) const;
    // The first single product that sells the item.
    std::shared_ptr<const ProductData> GetByItemID(int32_t itemId) const;
    std::shared_ptr<const SetProductData> GetSetProductDataByID(int32_t id) const;
    // The next level of an upgrade product: the product with the next id that
    // sells the same upgrade item; none after a family's last level.
    std::shared_ptr<const ProductData> GetSuccessional(const ProductData& product) const;

    // Pays and grants; the callback has the result before Buy returns. A set
    // product already bought, or a product of no product, is refused with
    // FAIL_INVALID_ARGUMENT before any payment.
    void Buy(const std::shared_ptr<const ProductData>& product, const ON_BUY_RESULT& fnCallback);
    // Direct purchases from the lobby's tabs; each refuses what is already
    // owned before any payment.
    BUY_RESULT_TYPE BuyCostume(int32_t characterId, int32_t costumeId);
    BUY_RESULT_TYPE BuyToy(int32_t characterId, int32_t costumeId);
    // optionIndex 0 buys the vehicle, 1 and 2 its option slots.
    BUY_RESULT_TYPE BuyVehicle(int32_t vehicleId, int32_t optionIndex);

    // The grants of a bought product, then a cloud save when signed in.
    void AddProductToInventory(const ProductData& product);
    // One item: the inventory, the mystery-box queue for boxes, the router.
    void AddProductToInventory(int32_t itemId, int64_t count);

private:
    ProductDataManager() = default;

    // Products by id in table order; a replaced id keeps its place.
    template <class T>
    class ProductMap {
    public:
        void Set(std::shared_ptr<T> product)
        {
            auto [it, added] = m_index.emplace(product->ID(), m_order.size());
            if (added)
                m_order.push_back(std::move(product));
            else
                m_order[it->second] = std::move(product);
        }
        std::shared_ptr<T> Find(int32_t id) const
        {
            auto it = m_index.find(id);
            return it == m_index.end() ? nullptr : m_order[it->second];
        }
        const std::vector<std::shared_ptr<T>>& InOrder() const { return m_order; }
        bool Empty() const { return m_order.empty(); }
        void Clear()
        {
            m_order.clear();
            m_index.clear();
        }

    private:
        std::vector<std::shared_ptr<T>> m_order;
        std::map<int32_t, size_t> m_index;
    };

    ProductMap<ProductData> m_productById;
    ProductMap<SetProductData> m_setProductById;
    std::vector<DisplayStringCSV> m_displayStringCSVList;
};

} // namespace zib
