/*
 * Binds nine vehicle columns to row members. PaymentType and Skills stay text so that
 * VehicleDataManager can parse them and name the line and column of a bad cell. The quoted names
 * must match the table's header, including its "UIPostionY".
 */
#include "data/content/VehicleDataFromCSV.hpp"

#include <array>

namespace zib {

namespace {
constexpr std::array<CsvField, 9> kFields{{
    CsvColumn<&VehicleDataFromCSV::VehicleID>("VehicleID"),
    CsvColumn<&VehicleDataFromCSV::Index>("Index"),
    CsvColumn<&VehicleDataFromCSV::PrefabUIModelFile>("PrefabUIModelFile"),
    CsvColumn<&VehicleDataFromCSV::PrefabGameModelFile>("PrefabGameModelFile"),
    CsvColumn<&VehicleDataFromCSV::PaymentType>("PaymentType"),
    CsvColumn<&VehicleDataFromCSV::Price>("Price"),
    CsvColumn<&VehicleDataFromCSV::Skills>("Skills"),
    CsvColumn<&VehicleDataFromCSV::UIPostionY>("UIPostionY"),
    CsvColumn<&VehicleDataFromCSV::UIScale>("UIScale"),
}};
} // namespace

std::span<const CsvField> VehicleDataFromCSV::Fields() const { return kFields; }

} // namespace zib
