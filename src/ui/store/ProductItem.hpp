#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "data/store/BuyResultType.hpp"
#include "data/store/ProductData.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Image;
class Text;
class Transform;
}

namespace zib {

// What every row or popup that sells one product does: shows its price, buys it with coins or keys, and turns
// the result into what the player sees (the success or fail message, or the offer of a pack when coins or keys
// are short). Rows are components (ProductRow); the popups that sell (the not-enough offer, the ride tickets)
// are screens that also sell, so this part is not a component of its own.
class ProductItem {
public:
    using ON_PURCHASE_RESULT = std::function<void(BUY_RESULT_TYPE)>;

    // Scene values.
    engine::Ref<engine::Image> i_imgCurrencyIcon;
    engine::Ref<engine::Text> i_txtPrice;

    // The product sold; may be empty.
    std::shared_ptr<const ProductData> m_objProductData;

    virtual ~ProductItem() = default;

    // The buy button.
    virtual void OnClick_Purchase();
    // Refreshes whether the row can be bought; rows that can stop being for sale replace it.
    virtual void SetPurchasable() {}

    // The currency's icon and the price.
    void SetPrice();
    // Buys the product; for coins and keys the callback has the result before this returns.
    void Purchase(const ON_PURCHASE_RESULT& fnCallback);
    // The popup of a result; a success is counted for analytics with the product bought.
    void OnResult_Buy(BUY_RESULT_TYPE eResult);

protected:
    // Event packages are not counted.
    virtual bool CountsPurchase() const { return true; }

    // The product the last Purchase bought (a row may rebind to the next product before its result shows).
    std::shared_ptr<const ProductData> m_objPurchasedProductData;
};

// The rows of one item category (RegularProductList) take their product through this.
class IRegularProductItem {
public:
    virtual ~IRegularProductItem() = default;
    virtual void SetData(std::shared_ptr<const ProductData> product) = 0;
};

// Copies the row template (hidden afterwards) under `holder` once per product, in order, each bound through its
// IRegularProductItem.
void AddProductRows(GameObject* rowTemplate, engine::Transform* holder,
                    const std::vector<std::shared_ptr<const ProductData>>& products);

// A store row: a component that sells one product. Whenever it shows again with a product it refreshes whether
// it can be bought (an event package's countdown starts again).
class ProductRow : public Component, public ProductItem {
public:
    // The row's buy button calls this (bindable on the component).
    void OnClick_Buy() { OnClick_Purchase(); }

protected:
    void OnEnable() override;
};

} // namespace zib
