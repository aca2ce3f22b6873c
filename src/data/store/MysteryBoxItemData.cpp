#include "data/store/MysteryBoxItemData.hpp"

#include <array>

namespace zib {

namespace {
constexpr std::array<CsvField, 5> kFields{{
    CsvColumn<&MysteryBoxItemData::ItemID>("ItemID"),
    CsvColumn<&MysteryBoxItemData::CountMax>("CountMax"),
    CsvColumn<&MysteryBoxItemData::CountMin>("CountMin"),
    CsvColumn<&MysteryBoxItemData::Weight_COMMON>("Weight_COMMON"),
    // The super box has the common type only, so its table has no AD weights.
    CsvOptionalColumn<&MysteryBoxItemData::Weight_AD>("Weight_AD"),
}};
} // namespace

std::span<const CsvField> MysteryBoxItemData::Fields() const { return kFields; }

int32_t MysteryBoxItemData::WeightOf(std::string_view typeName) const
{
    if (typeName == "COMMON")
        return Weight_COMMON;
    if (typeName == "AD")
        return Weight_AD;
    // A new box type needs a branch here; without it the weight is 0 and no row can win for that
    // type.
    return 0;
}

} // namespace zib
