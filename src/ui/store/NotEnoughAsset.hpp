#pragma once

#include <cstdint>
#include <memory>

#include "data/item/ItemPredefinedId.hpp"
#include "engine/core/Object.hpp"
#include "ui/frame/ScreenFronts.hpp"
#include "ui/frame/UIScreen.hpp"
#include "ui/store/ProductItem.hpp"

namespace zib {

// The offer when a purchase falls short of coins or keys: the pack of that currency that covers what is
// missing, bought in place. It buys first and reports OK to its caller only when the pack was bought; a refused
// purchase closes it with CANCEL and shows why. When no pack sells that currency it closes at once with CANCEL.
class NotEnoughAsset final : public UIScreen, public ProductItem, public INotEnoughAsset {
public:
    enum class RESULT : int32_t { CANCEL = 0, OK = 1, MAX = 2 };
    using ON_CLOSE_POPUP = INotEnoughAsset::ON_CLOSE_POPUP;

    // Scene values.
    engine::Ref<engine::Image> i_imgIcon;
    engine::Ref<engine::Text> i_txtTitle;
    engine::Ref<engine::Text> i_txtDescription;

    NotEnoughAsset() = default;
    NotEnoughAsset(const NotEnoughAsset&) = delete;

    void Open(const ProductData& product, ON_CLOSE_POPUP fnOnClosePopup);
    void Open(ITEM_PREDEFINED_ID ePaymentType, int64_t lPrice, ON_CLOSE_POPUP fnOnClosePopup) override;
    void Close(RESULT eResult);
    void Close() override { Close(RESULT::CANCEL); }
    void OnClick_Close() { Close(RESULT::CANCEL); }
    void OnClick_Buy();
    bool bOpened() const override { return m_bOpened; }

    // The pack of `eNeedItem` whose amount is the smallest above `lNeedCount`, else the largest; earlier in the
    // product list on equal amounts; none when no pack sells that item.
    static std::shared_ptr<const ProductData> GetAssetProduct(ITEM_PREDEFINED_ID eNeedItem, int64_t lNeedCount);

private:
    void Init(ITEM_PREDEFINED_ID ePaymentType, int64_t lPrice);

    ON_CLOSE_POPUP m_fnOnClosePopup;
};

} // namespace zib
