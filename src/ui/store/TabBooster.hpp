#pragma once

#include <cstdint>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "ui/frame/TabWindow.hpp"

namespace engine {
class Text;
class Transform;
}

namespace zib {

class RegularProductList;
class ToyProductItem;

// The store's boosts page: single-use items with the companion toys on one sub-page, the upgrades on the
// other, switched with the arrows. Reopening it on the items keeps its rows; a real switch rebuilds them.
class TabBooster final : public TabWindow {
public:
    enum class TAB_TYPE : int32_t { NONE = 0, ITEM = 1, UPGRADE = 2 };
    using ON_CHANGE_TOY = engine::Event<int32_t, int32_t>;
    // The toy chosen (toy character id, toy costume id); every toy row follows it.
    static inline ON_CHANGE_TOY Event_OnChangeToy;

    // Scene values.
    engine::Ref<engine::Text> i_txtTitle;
    engine::Ref<engine::Text> i_txtDescription;
    engine::Ref<engine::Transform> i_tfmItemHolder;
    engine::Ref<RegularProductList> i_objUseItemProductList;
    engine::Ref<RegularProductList> i_objUpgradeProductList;
    engine::Ref<ToyProductItem> i_objDogToyProductItem;

    TAB_TYPE currentTab = TAB_TYPE::NONE;

    void SetData(TAB_TYPE eTab);
    void ChangeTab(bool bRight);
    void OnClick_Left() { ChangeTab(false); }
    void OnClick_Right() { ChangeTab(true); }
    void OnPurchaseToy(ToyProductItem* item);
    void OnSelectToy(ToyProductItem* item);

protected:
    void Awake() override;
    void OnOpen() override;

private:
    void AddDogToyRows();
};

} // namespace zib
