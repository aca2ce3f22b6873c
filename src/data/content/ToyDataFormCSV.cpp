/*
 * Binds the six companion-toy columns to row members. PaymentType stays text and NeedBaseCostume
 * stays an integer here; ToyDataManager turns them into an item id and a bool.
 */
#include "data/content/ToyDataFormCSV.hpp"

#include <array>

namespace zib {

namespace {
constexpr std::array<CsvField, 6> kFields{{
    CsvColumn<&ToyDataFormCSV::CharacterID>("CharacterID"),
    CsvColumn<&ToyDataFormCSV::CostumeID>("CostumeID"),
    CsvColumn<&ToyDataFormCSV::PrefabGameModelFile>("PrefabGameModelFile"),
    CsvColumn<&ToyDataFormCSV::PaymentType>("PaymentType"),
    CsvColumn<&ToyDataFormCSV::Price>("Price"),
    CsvColumn<&ToyDataFormCSV::NeedBaseCostume>("NeedBaseCostume"),
}};
} // namespace

std::span<const CsvField> ToyDataFormCSV::Fields() const { return kFields; }

} // namespace zib
