#pragma once

#include "ui/store/ProductItem.hpp"

namespace engine {
class Button;
class Transform;
}

namespace zib {

// An upgrade row: the item's level as a gauge of segments and the next level for sale. A purchase moves the
// row on to the next level's product of the same item; at the top level the row shows its full badge in place
// of the price and button.
class UpgradeProductItem final : public ProductRow, public IRegularProductItem {
public:
    static constexpr int64_t kFullLevel = 6;

    // Scene values.
    engine::Ref<engine::Image> i_imgIcon;
    engine::Ref<engine::Text> i_txtName;
    engine::Ref<engine::Transform> i_tfmGageHolder;
    engine::Ref<engine::Button> i_btnPurchase;
    engine::Ref<GameObject> i_objFull;

    void SetData(std::shared_ptr<const ProductData> product) override;
    void OnClick_Purchase() override;
    void OnPurchaseResult(BUY_RESULT_TYPE eResult);
    void SetFullUpgrade();
};

} // namespace zib
