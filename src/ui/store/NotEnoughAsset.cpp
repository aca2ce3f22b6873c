/*
 * Works out how much of a currency is missing, picks a pack to cover it and sells that pack in a
 * popup. Both Open forms lead to Init, which subtracts the owned count from the price, asks
 * GetAssetProduct for a pack and fills the texts. OnClick_Buy pays through ProductItem's Purchase,
 * and Close passes the outcome to the callback kept since Open.
 */
#include "ui/store/NotEnoughAsset.hpp"

#include <utility>

#include "data/item/Inventory.hpp"
#include "data/store/ProductDataManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "run/resources/ResourceManager.hpp"

namespace zib {

namespace {

// The bonus counts as part of what a pack delivers; the sum is made in 64 bits so that a large
// count does not overflow.
int64_t Amount(const ProductData& product) { return static_cast<int64_t>(product.Count()) + product.BonusCount(); }

} // namespace

std::shared_ptr<const ProductData> NotEnoughAsset::GetAssetProduct(ITEM_PREDEFINED_ID eNeedItem, int64_t lNeedCount)
{
    // One pass keeps two candidates. With packs of 100, 500 and 1000, a need of 300 gives 500,
    // while a need of 2000 is covered by none and gives 1000.
    std::shared_ptr<const ProductData> smallestCovering;
    std::shared_ptr<const ProductData> largest;
    for (const auto& product : ProductDataManager::Instance().GetList(ITEM_CATEGORY_TYPE::GAME_CASH)) {
        if (!product->ItemData() || product->ItemData()->ID != static_cast<int32_t>(eNeedItem))
            continue;
        const int64_t amount = Amount(*product);
        if (amount > lNeedCount && (!smallestCovering || amount < Amount(*smallestCovering)))
            smallestCovering = product;
        if (!largest || amount > Amount(*largest))
            largest = product;
    }
    return smallestCovering ? smallestCovering : largest;
}

void NotEnoughAsset::Open(const ProductData& product, ON_CLOSE_POPUP fnOnClosePopup)
{
    Open(product.PaymentType(), product.Price(), std::move(fnOnClosePopup));
}

void NotEnoughAsset::Open(ITEM_PREDEFINED_ID ePaymentType, int64_t lPrice, ON_CLOSE_POPUP fnOnClosePopup)
{
    // A second Open while the popup is up binds it to the new price without pushing it on the
    // stack twice.
    if (!m_bOpened)
        PushSelf();
    Show();
    // Stored before Init, because Init may close the popup at once and Close then has to find the
    // callback.
    m_fnOnClosePopup = std::move(fnOnClosePopup);
    Init(ePaymentType, lPrice);
}

void NotEnoughAsset::Init(ITEM_PREDEFINED_ID ePaymentType, int64_t lPrice)
{
    const int64_t owned = Inventory::Instance().GetItemCount(ePaymentType);
    // A price and a balance from stored values cannot wrap the shortfall.
    int64_t shortfall = 0;
    // A subtraction can overflow only when the two values differ in sign, so the sign of the price
    // tells which limit the result passed.
    if (__builtin_sub_overflow(lPrice, owned, &shortfall))
        shortfall = lPrice < 0 ? INT64_MIN : INT64_MAX;
    std::shared_ptr<const ProductData> pack = GetAssetProduct(ePaymentType, shortfall);
    if (!pack) {
        Close(RESULT::CANCEL);
        return;
    }
    if (i_imgIcon)
        i_imgIcon->SetSprite(ResourceManager::Instance().GetIcon(static_cast<int32_t>(ePaymentType)));
    const LocalizationManager& phrases = LocalizationManager::Instance();
    std::string title;
    std::string contents;
    // For any other currency the title and description stay empty, while the icon and price are
    // still set.
    if (ePaymentType == ITEM_PREDEFINED_ID::PEANUT || ePaymentType == ITEM_PREDEFINED_ID::COIN) {
        const bool keys = ePaymentType == ITEM_PREDEFINED_ID::PEANUT;
        title = phrases.GetText("UI", keys ? "NOTIFY_NOT_ENOUGH_ASSET_TITLE_DIA" : "NOTIFY_NOT_ENOUGH_ASSET_TITLE_COIN");
        // With a price of 500 and 320 owned, the phrase receives 180 as the missing amount, then
        // the pack's amount with bonus, then the pack's price.
        contents = engine::Format(
            phrases.GetText("UI", keys ? "NOTIFY_NOT_ENOUGH_ASSET_CONTENT_DIA" : "NOTIFY_NOT_ENOUGH_ASSET_CONTENT_COIN"),
            shortfall, Amount(*pack), static_cast<int64_t>(pack->Price()));
    }
    if (i_txtTitle)
        i_txtTitle->SetText(title);
    if (i_txtDescription)
        i_txtDescription->SetText(contents);
    // SetPrice reads this field, and OnClick_Buy later buys what it holds, so the pack shown is
    // the pack sold.
    m_objProductData = pack;
    SetPrice();
}

void NotEnoughAsset::Close(RESULT eResult)
{
    if (!m_bOpened)
        return;
    PopSelf();
    CloseForce();
    // The exchange empties the member before the call, so the callback runs once at most, and one
    // that opens this popup again does not have its new callback wiped.
    if (ON_CLOSE_POPUP fn = std::exchange(m_fnOnClosePopup, nullptr))
        fn(static_cast<int32_t>(eResult));
}

void NotEnoughAsset::OnClick_Buy()
{
    if (!m_bOpened || !m_objProductData)
        return;
    Purchase([this](BUY_RESULT_TYPE eResult) {
        // The caller hears OK only for a pack that was bought; then the result shows as any purchase's does.
        Close(eResult == BUY_RESULT_TYPE::SUCCESS ? RESULT::OK : RESULT::CANCEL);
        // By now this popup has left the stack, so the message or a further offer does not come up
        // beneath it.
        OnResult_Buy(eResult);
    });
}

} // namespace zib
