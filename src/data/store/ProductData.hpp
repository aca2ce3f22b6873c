#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/content/ItemData.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "engine/ui/Sprite.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

class ProductDataCSVRow;

// A product of the store: one item in a count plus a bonus, sold for coins or
// keys. A row whose ItemID holds ';' becomes a SetProductData instead.
class ProductData {
public:
    static constexpr char multipleItemDelimiterChar = ';';
    static constexpr std::string_view multipleItemDelimiterCharList = ";";
    // The set product the coin-doubler popup offers.
    static constexpr int32_t PRODUCT_IT_COIN_2X_OBTAIN = 1000000;

    // Why a row could not become a product: the column and what is wrong.
    struct BuildError {
        std::string_view column;
        std::string message;
    };

    virtual ~ProductData() = default;
    ProductData(const ProductData&) = delete;
    ProductData& operator=(const ProductData&) = delete;

    // The product of one row, or none (with the fault) when a cell does not
    // read, an item has no row in the item table, or a price or count is
    // below 0. Items are looked up in the item table, so it loads first.
    static std::shared_ptr<ProductData> Create(const ProductDataCSVRow& row, BuildError& error);

    virtual int32_t ItemCount() const { return 1; }
    // None for a set product.
    virtual std::shared_ptr<const zib::ItemData> ItemData() const { return m_itemData; }
    // -1 for a set product, whose counts are per item.
    virtual int32_t Count() const { return m_count; }
    virtual int32_t BonusCount() const { return m_bonusCount; }
    virtual const std::string& DisplayString() const { return m_displayString; }
    virtual void SetDisplayString(std::string_view text) { m_displayString = text; }

    int32_t ID() const { return m_id; }
    // 0 when the product needs nothing held.
    int32_t PrerequisiteItemID() const { return m_prerequisiteItemId; }
    int32_t PrerequisiteItemCount() const { return m_prerequisiteItemCount; }
    int32_t Price() const { return m_price; }
    ITEM_PREDEFINED_ID PaymentType() const { return m_paymentType; }
    int32_t ExpireTime() const { return m_expireTime; }
    virtual bool IsSetProduct() const { return false; }
    // The icon of the item it sells; a set product has a picture of its own.
    virtual Sprite IconSprite() const;

protected:
    ProductData() = default;
    // Fills the item part from the row; false with the fault otherwise.
    virtual bool ParseItemData(const ProductDataCSVRow& row, BuildError& error);

    // The item row of an item-id cell, or none with the fault.
    static std::shared_ptr<const zib::ItemData> LookUpItem(std::string_view cell, BuildError& error);
    // A count cell: empty is 0; a count must be a number of 0 or more.
    static bool ReadCount(std::string_view cell, std::string_view column, int32_t& out, BuildError& error);

    int32_t m_id = 0;
    std::shared_ptr<const zib::ItemData> m_itemData;
    int32_t m_prerequisiteItemId = 0;
    int32_t m_prerequisiteItemCount = 0;
    int32_t m_count = 0;
    int32_t m_bonusCount = 0;
    int32_t m_price = 0;
    ITEM_PREDEFINED_ID m_paymentType = ITEM_PREDEFINED_ID::NULL_;
    std::string m_displayString;
    int32_t m_expireTime = 0;
};

} // namespace zib
