#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

class WingToggleItem;

// The row of wing toggles on the wing tab, one per vehicle in id order.
class WingList final : public Component {
public:
    // Scene values.
    engine::Ref<GameObject> i_objWingToggleItem;

    std::vector<engine::Ref<WingToggleItem>> m_listItem;

    void Init();
    // Switches on that vehicle's toggle (which tells the tab); only a warning when there is none.
    void SelectWingForce(int32_t id);
    WingToggleItem* ItemOf(int32_t id) const;
};

} // namespace zib
