#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/content/ContentTypes.hpp"
#include "engine/ui/Sprite.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// An item of the item table, with its name in the current language once the
// item name table has loaded (empty until then).
class ItemData {
public:
    int32_t ID = 0;
    // How many can be used at the start of one run; 2147483647 is no limit.
    int32_t StartingPointConsumeLimit = 2147483647;
    int32_t StartingPointDisplayOrder = 0;
    ITEM_CATEGORY_TYPE CategoryType = ITEM_CATEGORY_TYPE::NULL_;
    ITEM_CONSUME_PLACE_TYPE ConsumePlaceType = ITEM_CONSUME_PLACE_TYPE::NULL_;
    std::string DisplayString;

    // The item's icon, asked of the model and icon resources (a layer above,
    // which installs the source at start-up) at each read; no picture without one.
    using ICON_SOURCE = std::function<Sprite(int32_t itemId)>;
    Sprite IconSprite() const;
    static void SetIconSource(ICON_SOURCE source);
};

} // namespace zib
