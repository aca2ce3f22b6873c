/*
 * Binds the three country columns, by name, to the members that receive a row's cells.
 */
#include "data/content/CountryData.hpp"

#include <array>

namespace zib {

namespace {
constexpr std::array<CsvField, 3> kFields{{
    CsvColumn<&CountryData::ID>("ID"),
    CsvColumn<&CountryData::Name>("Name"),
    CsvColumn<&CountryData::Code>("Code"),
}};
} // namespace

std::span<const CsvField> CountryData::Fields() const { return kFields; }

} // namespace zib
