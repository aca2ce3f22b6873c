#pragma once

#include <cstdint>
#include <string>

#include "data/ContentTypes.hpp"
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
};

} // namespace zib
