#pragma once

#include <cstdint>

#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "ui/frame/ScreenFronts.hpp"
#include "ui/frame/UIScreen.hpp"

namespace zib {

class EventProductItem;
class Item;

// The coin doubler's popup: the one event package that doubles every coin for good. Once it is owned the popup
// has nothing left to sell and closes.
class DoubleCoinPopup final : public UIScreen, public IPopupFront {
public:
    // Scene value.
    engine::Ref<EventProductItem> i_objEventProductItem;

    DoubleCoinPopup() = default;
    DoubleCoinPopup(const DoubleCoinPopup&) = delete;

    // Nothing to sell once the doubler is owned: it stays closed.
    void Open() override;
    void OnClick_Close() { Close(); }
    void UpdateUI() {}

protected:
    void Awake() override;

private:
    void OnAddDoubleCoin(Item& item, int64_t count);

    engine::Connection m_addListener;
};

} // namespace zib
