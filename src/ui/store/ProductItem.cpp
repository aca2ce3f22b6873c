/*
 * Carries a product from its price display through the purchase to the message the player sees,
 * and builds the store rows that do so. OnClick_Purchase calls Purchase, which notes the product
 * and hands it to ProductDataManager; the result comes back to OnResult_Buy. From there a success
 * is counted and the row refreshed through the virtual SetPurchasable, while a shortage of coins
 * or keys leads to the offer of a pack. AddProductRows creates the rows, and ProductRow refreshes
 * them when they are enabled.
 */
#include "ui/store/ProductItem.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "data/content/ItemData.hpp"
#include "data/hooks/IAnalyticsEvent.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/store/ProductDataManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "library/util/GameObjectTool.hpp"
#include "run/resources/ResourceManager.hpp"
#include "ui/frame/ConfirmPopup.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/ScreenFronts.hpp"

namespace zib {

namespace {

constexpr std::array<int64_t, 5> kRideMilestones{1, 2, 3, 4, 5};
// Counts between these steps are stored but not logged: the fourth upgrade logs "Upgrade_4", the
// fifth logs nothing and the sixth logs "Upgrade_6".
constexpr std::array<int64_t, 11> kUpgradeMilestones{1, 2, 3, 4, 6, 8, 10, 12, 16, 20, 24};

// Adds one to a stored counter and logs `eventFormat` when the new count is a milestone.
template <size_t N>
void CountAndLog(PlayerPrefsLong& counter, const std::array<int64_t, N>& milestones, const char* eventName)
{
    const int64_t now = counter.Value();
    // A stored count at its limit stays there rather than wrapping.
    if (now == std::numeric_limits<int64_t>::max())
        return;
    // The counter is raised on each purchase whether or not an event is logged, since the
    // milestones are compared with the running total.
    counter.SetValue(now + 1);
    if (std::find(milestones.begin(), milestones.end(), now + 1) != milestones.end())
        IAnalyticsEvent::Log(std::string(eventName) + std::to_string(now + 1));
}

void ShowMessage(const char* phraseId)
{
    // Without a popup instance the message is dropped and the purchase result stands.
    if (ConfirmPopup* confirm = ConfirmPopup::Instance())
        confirm->Open("", LocalizationManager::Instance().GetText("UI", phraseId), nullptr, ConfirmPopup::BUTTON_TYPE::OK);
}

} // namespace

void ProductItem::SetPrice()
{
    // An empty product leaves the icon and price as they were.
    if (!m_objProductData)
        return;
    if (i_imgCurrencyIcon)
        i_imgCurrencyIcon->SetSprite(
            ResourceManager::Instance().GetIcon(static_cast<int32_t>(m_objProductData->PaymentType())));
    if (i_txtPrice)
        i_txtPrice->SetText(std::to_string(m_objProductData->Price()));
}

void ProductItem::OnClick_Purchase()
{
    Purchase([this](BUY_RESULT_TYPE eResult) { OnResult_Buy(eResult); });
}

void ProductItem::Purchase(const ON_PURCHASE_RESULT& fnCallback)
{
    // Has to be set before Buy, because the callback can run inside that call and OnResult_Buy
    // reads this field.
    m_objPurchasedProductData = m_objProductData;
    ProductDataManager::Instance().Buy(m_objProductData, fnCallback);
}

void ProductItem::OnResult_Buy(BUY_RESULT_TYPE eResult)
{
    switch (eResult) {
    case BUY_RESULT_TYPE::SUCCESS: {
        Log::Warning("Success to purchase");
        ShowMessage("NOTIGY_INAPP_PURCHASE_SUCCESS");
        // If the row moved on from one upgrade to the next in the meantime, the count still goes
        // to the one that was paid for. The bound product serves only when no purchase was noted.
        const std::shared_ptr<const ProductData> bought = m_objPurchasedProductData ? m_objPurchasedProductData : m_objProductData;
        // A product without item data is still reported as bought but raises no counter.
        if (CountsPurchase() && bought && bought->ItemData()) {
            MyInfo& info = MyInfo::Instance();
            if (bought->ItemData()->ID == static_cast<int32_t>(ITEM_PREDEFINED_ID::T_USE_RIDE))
                CountAndLog(*info.m_pplFirbase_BuyWingItemCnt, kRideMilestones, "Buy_Item1_");
            if (bought->ItemData()->CategoryType == ITEM_CATEGORY_TYPE::UPGRADE)
                CountAndLog(*info.m_pplFirbase_BuyUpgradeCnt, kUpgradeMilestones, "Upgrade_");
        }
        // Comes after the counting, as an override may hide or change the row; the base version
        // does nothing.
        SetPurchasable();
        break;
    }
    case BUY_RESULT_TYPE::FAIL_INVALID_ARGUMENT:
        Log::Warning("FAIL_INVALID_ARGUMEN");
        ShowMessage("NOTIGY_INAPP_PURCHASE_FAIL");
        break;
    case BUY_RESULT_TYPE::FAIL_NOT_ENOUGH_COIN:
    case BUY_RESULT_TYPE::FAIL_NOT_ENOUGH_KEY: {
        Log::Warning(eResult == BUY_RESULT_TYPE::FAIL_NOT_ENOUGH_COIN ? "Not enough coins" : "Not enough keys");
        // The full price is passed on, and the popup itself subtracts what the player owns. The
        // null callback means nothing here waits for the popup's answer.
        if (m_objProductData)
            PopupManager::OpenNotEnoughAsset(m_objProductData->PaymentType(), m_objProductData->Price(), nullptr);
        break;
    }
    // Other results end here without a message.
    default:
        break;
    }
}

void AddProductRows(GameObject* rowTemplate, engine::Transform* holder,
                    const std::vector<std::shared_ptr<const ProductData>>& products)
{
    // The template itself must not show as a row, so it is hidden before the copies are made.
    if (rowTemplate)
        rowTemplate->SetActive(false);
    for (const auto& product : products) {
        GameObject* row = GameObjectTool::CreateAndAttach(rowTemplate, holder, true);
        auto* item = row ? row->GetComponent<IRegularProductItem>() : nullptr;
        // A template without an IRegularProductItem component cannot take any product, so the
        // first miss ends the loop.
        if (!item)
            break;
        row->SetName("Product" + std::to_string(product->ID()));
        item->SetData(product);
    }
}

void ProductRow::OnEnable()
{
    // A row can be enabled before SetData has given it a product; there is nothing to refresh
    // until then.
    if (m_objProductData)
        SetPurchasable();
}

} // namespace zib
