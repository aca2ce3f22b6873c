/*
 * Binds the columns of the earn-coin table to the members of EarnCoinData, so the CSV reader can
 * fill a row through Fields() without knowing the type's members.
 */
#include "data/store/EarnCoinData.hpp"

#include <array>

namespace zib {

namespace {
constexpr std::array<CsvField, 8> kFields{{
    CsvColumn<&EarnCoinData::Available>("Available"),
    CsvColumn<&EarnCoinData::ID>("ID"),
    CsvColumn<&EarnCoinData::ItemIconID>("ItemIconID"),
    CsvColumn<&EarnCoinData::Title>("Title"),
    CsvColumn<&EarnCoinData::Description>("Description"),
    CsvColumn<&EarnCoinData::RewardItemID>("RewardItemID"),
    CsvColumn<&EarnCoinData::RewardItemCount>("RewardItemCount"),
    CsvColumn<&EarnCoinData::URI>("URI"),
}};
} // namespace

// The span views a constant with static lifetime, so a caller may keep it.
std::span<const CsvField> EarnCoinData::Fields() const { return kFields; }

} // namespace zib
