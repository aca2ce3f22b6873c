/*
 * Builds store products from table rows. Create picks the class by the ItemID cell, copies and
 * checks the shared columns, then calls the virtual ParseItemData for the item and its counts. The
 * first cell that fails ends the build: error receives the column and the reason, and no product
 * is returned. Item lookups go through ItemDataManager, which must hold the item table by then.
 */
#include "data/store/ProductData.hpp"

#include "data/content/ItemDataCSV.hpp"
#include "data/content/ItemDataManager.hpp"
#include "data/store/ProductDataCSVRow.hpp"
#include "data/store/SetProductData.hpp"
#include "engine/core/StrCat.hpp"
#include "library/util/EnumNames.hpp"
#include "library/util/NumberText.hpp"

namespace zib {

std::shared_ptr<ProductData> ProductData::Create(const ProductDataCSVRow& row, BuildError& error)
{
    std::shared_ptr<ProductData> product;
    // The class is chosen before any parsing because ParseItemData is virtual: "12" makes a plain
    // product, "12;15" a SetProductData. The constructor is protected, so make_shared could not be
    // used for ProductData.
    if (row.ItemID.find(multipleItemDelimiterChar) != std::string::npos)
        product.reset(new SetProductData());
    else
        product.reset(new ProductData());

    product->m_id = row.ID;
    // A blank cell is no fault: the prerequisite id keeps its default 0. A filled cell that does
    // not convert rejects the row.
    if (!NumberText::Trim(row.PrerequisiteItemID).empty()) {
        std::optional<int32_t> prerequisite = ItemDataCSV::TryConvertItemId(row.PrerequisiteItemID);
        if (!prerequisite) {
            error = {"PrerequisiteItemID", StrCat("\"", row.PrerequisiteItemID, "\" is not an item name or number")};
            return nullptr;
        }
        product->m_prerequisiteItemId = *prerequisite;
    }
    product->m_prerequisiteItemCount = row.PrerequisiteItemCount;
    if (row.Price < 0) {
        error = {"Price", StrCat("the price ", row.Price, " is below 0")};
        return nullptr;
    }
    product->m_price = row.Price;
    std::optional<ITEM_PREDEFINED_ID> payment = EnumNames::Parse(row.PaymentType, kItemPredefinedIdNames, true);
    if (!payment) {
        error = {"PaymentType", StrCat("\"", row.PaymentType, "\" is not an item name or number")};
        return nullptr;
    }
    product->m_paymentType = *payment;
    // For a set product this call runs the override, and error must be filled there too when it
    // returns false.
    if (!product->ParseItemData(row, error))
        return nullptr;
    product->m_expireTime = row.ExpireTime;
    return product;
}

// A product without an item gives a default Sprite instead of reading through null.
Sprite ProductData::IconSprite() const { return m_itemData ? m_itemData->IconSprite() : Sprite(); }

bool ProductData::ParseItemData(const ProductDataCSVRow& row, BuildError& error)
{
    m_itemData = LookUpItem(row.ItemID, error);
    if (!m_itemData) {
        // LookUpItem sets just the message, so the caller has to name the column.
        error.column = "ItemID";
        return false;
    }
    // BonusCount is not read once Count fails, so error keeps describing the first fault.
    return ReadCount(row.Count, "Count", m_count, error) && ReadCount(row.BonusCount, "BonusCount", m_bonusCount, error);
}

std::shared_ptr<const zib::ItemData> ProductData::LookUpItem(std::string_view cell, BuildError& error)
{
    std::optional<int32_t> id = ItemDataCSV::TryConvertItemId(cell);
    if (!id) {
        error.message = StrCat("\"", cell, "\" is not an item name or number");
        return nullptr;
    }
    // An id that converts may still be absent from the item table; null is then returned with its
    // own message.
    std::shared_ptr<const zib::ItemData> item = ItemDataManager::Instance().GetById(*id);
    if (!item)
        error.message = StrCat("the item ", *id, " has no row in the item table");
    return item;
}

bool ProductData::ReadCount(std::string_view cell, std::string_view column, int32_t& out, BuildError& error)
{
    std::string_view text = NumberText::Trim(cell);
    // A blank cell gives 0, "12" gives 12 and "-3" is refused. On failure out keeps its earlier
    // value.
    if (text.empty()) {
        out = 0;
        return true;
    }
    std::optional<int32_t> value = NumberText::ParseInt32(text);
    if (!value) {
        // BuildError holds column as a view, so callers must pass text that outlives error, as the
        // literals above do.
        error = {column, StrCat("\"", cell, "\" is not a 32-bit integer")};
        return false;
    }
    // A negative grant would take items away from the buyer.
    if (*value < 0) {
        error = {column, StrCat("the count ", *value, " is below 0")};
        return false;
    }
    out = *value;
    return true;
}

} // namespace zib
