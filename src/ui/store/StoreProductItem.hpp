#pragma once

#include "ui/store/ProductItem.hpp"

namespace zib {

// An asset pack row: coins or keys, with the amount the pack gives (bonus included).
class StoreProductItem final : public ProductRow, public IRegularProductItem {
public:
    // Scene values.
    engine::Ref<engine::Image> i_imgIcon;
    engine::Ref<engine::Text> i_txtName;
    engine::Ref<engine::Text> i_txtValue;

    void SetData(std::shared_ptr<const ProductData> product) override;
};

} // namespace zib
