#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

class MainCharacterItem;

// The row of character toggles on the character tab, one per row of the character table.
class MainCharacterList final : public Component {
public:
    // Scene values.
    engine::Ref<GameObject> i_objMainCharacterItem;

    std::vector<engine::Ref<MainCharacterItem>> m_listItem;
    int32_t m_nSelectedCharacterID = 0;

    // The items made again from the table.
    void Init();
    // Switches on the toggle of that character (which tells the tab); only a warning when there is none.
    void SelectCharacterForce(int32_t id);
    MainCharacterItem* ItemOf(int32_t id) const;
};

} // namespace zib
