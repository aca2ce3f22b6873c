#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/table/CSV2ClassBase.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// A free-coin offer of the earn-coin table: taken once, it opens its link and
// grants its reward.
class EarnCoinData : public CSV2ClassBase {
public:
    std::span<const CsvField> Fields() const override;

    int32_t Available = 0; // 1 lists the offer
    std::string ID;        // kept in the stored list of taken offers
    std::string ItemIconID;
    std::string Title;
    std::string Description;
    std::string RewardItemID; // an ITEM_PREDEFINED_ID name or number
    int32_t RewardItemCount = 0;
    std::string URI;
};

} // namespace zib
