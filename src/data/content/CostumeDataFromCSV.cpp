/*
 * Binds the seven costume columns, by name, to the members of a raw row, which CostumeDataManager
 * turns into a CostumeData.
 */
#include "data/content/CostumeDataFromCSV.hpp"

#include <array>

namespace zib {

namespace {
// Holds bindings and no cell values, so one constant array serves every row object.
constexpr std::array<CsvField, 7> kFields{{
    CsvColumn<&CostumeDataFromCSV::CharacterID>("CharacterID"),
    CsvColumn<&CostumeDataFromCSV::CostumeID>("CostumeID"),
    CsvColumn<&CostumeDataFromCSV::PrefabUIModelFile>("PrefabUIModelFile"),
    CsvColumn<&CostumeDataFromCSV::PrefabGameModelFile>("PrefabGameModelFile"),
    CsvColumn<&CostumeDataFromCSV::PaymentType>("PaymentType"),
    CsvColumn<&CostumeDataFromCSV::Price>("Price"),
    CsvColumn<&CostumeDataFromCSV::NeedBaseCostume>("NeedBaseCostume"),
}};
} // namespace

std::span<const CsvField> CostumeDataFromCSV::Fields() const { return kFields; }

} // namespace zib
