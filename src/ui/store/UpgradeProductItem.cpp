#include "ui/store/UpgradeProductItem.hpp"

#include "data/item/Inventory.hpp"
#include "data/store/ProductDataManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "library/util/GameObjectTool.hpp"
#include "run/resources/ResourceManager.hpp"

namespace zib {

void UpgradeProductItem::SetData(std::shared_ptr<const ProductData> product)
{
    m_objProductData = std::move(product);
    if (!m_objProductData || !m_objProductData->ItemData())
        return;
    const auto item = m_objProductData->ItemData();
    const int64_t level = Inventory::Instance().GetItemCount(item->ID);
    if (i_imgIcon)
        i_imgIcon->SetSprite(ResourceManager::Instance().GetIcon(item->ID));
    if (i_txtName)
        i_txtName->SetText(item->DisplayString);
    SetPrice();
    GameObjectTool::DisableAllChild(i_tfmGageHolder.get());
    for (int64_t i = 0; i < level; ++i) {
        GameObject* segment = GameObjectTool::FindFirstSelfInactiveChild(i_tfmGageHolder.get());
        if (!segment)
            break;
        segment->SetActive(true);
    }
    // A stored level above the top (an old or edited save) shows full too: nothing more is for sale.
    if (level >= kFullLevel)
        SetFullUpgrade();
    else if (i_objFull)
        i_objFull->SetActive(false);
}

void UpgradeProductItem::SetFullUpgrade()
{
    if (i_txtPrice)
        i_txtPrice->gameObject()->SetActive(false);
    if (i_btnPurchase)
        i_btnPurchase->gameObject()->SetActive(false);
    if (i_objFull)
        i_objFull->SetActive(true);
}

void UpgradeProductItem::OnClick_Purchase()
{
    Purchase([this](BUY_RESULT_TYPE eResult) { OnPurchaseResult(eResult); });
}

void UpgradeProductItem::OnPurchaseResult(BUY_RESULT_TYPE eResult)
{
    if (eResult == BUY_RESULT_TYPE::SUCCESS && m_objProductData) {
        // The next level of the same item; after the top level the row keeps its product and shows the level
        // the inventory now holds.
        std::shared_ptr<const ProductData> next = ProductDataManager::Instance().GetSuccessional(*m_objProductData);
        const bool sameItem = next && next->ItemData() && m_objProductData->ItemData() &&
                              next->ItemData()->ID == m_objProductData->ItemData()->ID;
        SetData(sameItem ? next : m_objProductData);
    }
    OnResult_Buy(eResult);
}

} // namespace zib
