/*
 * Fills a pack row from its product, with the price left to SetPrice().
 */
#include "ui/store/StoreProductItem.hpp"

#include <string>

#include "data/constant/SpritePath.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"

namespace zib {

void StoreProductItem::SetData(std::shared_ptr<const ProductData> product)
{
    m_objProductData = std::move(product);
    // A null product is still stored, but the texts and icon keep what they showed before.
    if (!m_objProductData)
        return;
    // Widened before the sum, so 2,000,000,000 plus a bonus of 500,000,000 gives 2,500,000,000,
    // past the 32-bit range.
    const int64_t amount = static_cast<int64_t>(m_objProductData->Count()) + m_objProductData->BonusCount();
    const auto item = m_objProductData->ItemData();
    if (i_txtValue)
        i_txtValue->SetText(engine::Format("{0:N0} {1}", amount, item ? std::string_view(item->DisplayString) : ""));
    if (i_imgIcon)
        i_imgIcon->SetSprite(Sprite::Load(std::string(SpritePath::STORE_PRODUCT_ICON) + std::to_string(m_objProductData->ID())));
    if (i_txtName)
        i_txtName->SetText(m_objProductData->DisplayString());
    SetPrice();
}

} // namespace zib
