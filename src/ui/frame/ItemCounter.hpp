#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Text;
}

namespace zib {

class Item;

// A number that shows how many of one item the player holds (coins, keys, tickets), with digit groups, and
// follows every add and use of it while it lives.
class ItemCounter final : public Component {
public:
    // Scene values.
    int32_t i_nItemID = 0;
    engine::Ref<engine::Text> i_txtCount;

    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }

private:
    void OnChange(Item& item, int64_t count);

    engine::Connection m_addListener;
    engine::Connection m_consumeListener;
};

} // namespace zib
