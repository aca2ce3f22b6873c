#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/store/ProductData.hpp"

namespace zib {

// An event package: several items at once, each with its count and bonus,
// bought once. Its phrase is "main;sub".
class SetProductData final : public ProductData {
public:
    int32_t ItemCount() const override { return static_cast<int32_t>(m_itemDataList.size()); }
    std::shared_ptr<const zib::ItemData> ItemData() const override { return nullptr; }
    int32_t Count() const override { return -1; }
    int32_t BonusCount() const override { return -1; }
    bool IsSetProduct() const override { return true; }
    // "Sprite/EventProductIcon/" followed by the product's id.
    Sprite IconSprite() const override;
    // The text before the first ';' is the name, the text after it the sub line.
    void SetDisplayString(std::string_view text) override;

    const std::vector<std::shared_ptr<const zib::ItemData>>& ItemDataList() const { return m_itemDataList; }
    const std::vector<int32_t>& CountList() const { return m_countList; }
    // All 0 when the row gives no bonus.
    const std::vector<int32_t>& BonusCountList() const { return m_bonusCountList; }
    const std::string& DisplayStringSub() const { return m_displayStringSub; }

protected:
    // The three lists must be of one length (the bonus list may be empty).
    bool ParseItemData(const ProductDataCSVRow& row, BuildError& error) override;

private:
    friend class ProductData;
    SetProductData() = default;

    std::vector<std::shared_ptr<const zib::ItemData>> m_itemDataList;
    std::vector<int32_t> m_countList;
    std::vector<int32_t> m_bonusCountList;
    std::string m_displayStringSub;
};

} // namespace zib
