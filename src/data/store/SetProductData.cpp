/*
 * Fills a set product from one table row and supplies its icon and two-part phrase. ParseItemData
 * splits the item, count and bonus cells, checks that their lengths agree, then parses them entry
 * by entry into three parallel lists. On failure it describes the fault in error and returns
 * false, possibly with earlier entries already stored, so such an object must be discarded.
 */
#include "data/store/SetProductData.hpp"

#include "data/store/ProductDataCSVRow.hpp"
#include "data/constant/SpritePath.hpp"
#include "engine/core/StrCat.hpp"
#include "library/util/StringUtil.hpp"

namespace zib {

bool SetProductData::ParseItemData(const ProductDataCSVRow& row, BuildError& error)
{
    const std::vector<std::string_view> items = StringUtil::Split(row.ItemID, multipleItemDelimiterCharList);
    const std::vector<std::string_view> counts = StringUtil::Split(row.Count, multipleItemDelimiterCharList);
    const std::vector<std::string_view> bonuses = StringUtil::Split(row.BonusCount, multipleItemDelimiterCharList);
    if (items.empty()) {
        error = {"ItemID", "a set product names no item"};
        return false;
    }
    // The lists are read in step; a short one would leave an item without its count.
    if (counts.size() != items.size()) {
        error = {"Count", StrCat(counts.size(), " counts for ", items.size(), " items")};
        return false;
    }
    // An empty bonus cell is allowed: items "5;6" with counts "1;2" and no bonuses store bonuses 0
    // and 0.
    if (!bonuses.empty() && bonuses.size() != items.size()) {
        error = {"BonusCount", StrCat(bonuses.size(), " bonus counts for ", items.size(), " items")};
        return false;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        std::shared_ptr<const zib::ItemData> item = LookUpItem(items[i], error);
        if (!item) {
            // LookUpItem is given only the cell text, so the column is named here.
            error.column = "ItemID";
            return false;
        }
        int32_t count = 0;
        int32_t bonus = 0;
        if (!ReadCount(counts[i], "Count", count, error))
            return false;
        if (!bonuses.empty() && !ReadCount(bonuses[i], "BonusCount", bonus, error))
            return false;
        // Appending only after the whole entry has parsed keeps one index valid across all three
        // lists, which AddProductToInventory relies on.
        m_itemDataList.push_back(std::move(item));
        m_countList.push_back(count);
        m_bonusCountList.push_back(bonus);
    }
    return true;
}

Sprite SetProductData::IconSprite() const { return Sprite::Load(StrCat(SpritePath::EVENT_PRODUCT_ICON, ID())); }

void SetProductData::SetDisplayString(std::string_view text)
{
    const std::vector<std::string_view> parts = StringUtil::Split(text, multipleItemDelimiterCharList);
    m_displayString = parts.empty() ? std::string() : std::string(parts[0]);
    // A phrase without a second part clears the sub line, so none is left from an earlier phrase.
    m_displayStringSub = parts.size() > 1 ? std::string(parts[1]) : std::string();
}

} // namespace zib
