#pragma once

#include <cstdint>

#include "engine/core/Event.hpp"
#include "ui/store/ProductItem.hpp"

namespace zib {

class Item;

// A single-use item row (ride tickets, head starts, boxes, ...): its state line follows the player's count of
// the item as it is bought or used.
class SingleUseProductItem final : public ProductRow, public IRegularProductItem {
public:
    // Scene values.
    engine::Ref<engine::Image> i_imgIcon;
    engine::Ref<engine::Text> i_txtName;
    engine::Ref<engine::Text> i_txtState;

    void SetData(std::shared_ptr<const ProductData> product) override;
    void SetStateString();
    void OnChange_ItemAmount(Item& item, int64_t count);

private:
    // The inventory's add and consume listeners of the item, for as long as the row lives.
    engine::Connection m_addListener;
    engine::Connection m_consumeListener;
};

} // namespace zib
