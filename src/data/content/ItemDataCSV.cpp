#include "data/content/ItemDataCSV.hpp"

#include <array>

#include "data/item/ItemPredefinedId.hpp"
#include "engine/core/Log.hpp"
#include "library/util/NumberText.hpp"

namespace zib {

namespace {

constexpr std::array<CsvField, 5> kFields{{
    CsvColumn<&ItemDataCSV::ID>("ID"),
    CsvColumn<&ItemDataCSV::StartingPointConsumeLimit>("StartingPointConsumeLimit"),
    CsvColumn<&ItemDataCSV::StartingPointDisplayOrder>("StartingPointDisplayOrder"),
    CsvColumn<&ItemDataCSV::Category>("Category"),
    CsvColumn<&ItemDataCSV::ConsumePlace>("ConsumePlace"),
}};

} // namespace

std::span<const CsvField> ItemDataCSV::Fields() const { return kFields; }

std::optional<int32_t> ItemDataCSV::TryConvertItemId(std::string_view idItem)
{
    if (idItem.empty())
        idItem = "0";
    // A name or any number; the value 0 (also as the name "NULL") falls
    // through to the plain number, where only a "0" cell survives.
    std::optional<ITEM_PREDEFINED_ID> named = EnumNames::Parse(idItem, kItemPredefinedIdNames, true);
    if (named && *named != ITEM_PREDEFINED_ID::NULL_)
        return static_cast<int32_t>(*named);
    return NumberText::ParseInt32(idItem);
}

int32_t ItemDataCSV::ConvertItemId(std::string_view idItem)
{
    if (std::optional<int32_t> id = TryConvertItemId(idItem))
        return *id;
    Log::Error("Parsing Error : ", idItem);
    return 0;
}

} // namespace zib
