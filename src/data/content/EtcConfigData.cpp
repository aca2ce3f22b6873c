/*
 * Binds the Key and Value columns to the row's text members for the CSV reader.
 */
#include "data/content/EtcConfigData.hpp"

#include <array>

namespace zib {

namespace {
constexpr std::array<CsvField, 2> kFields{{
    CsvColumn<&EtcConfigData::Key>("Key"),
    CsvColumn<&EtcConfigData::Value>("Value"),
}};
} // namespace

std::span<const CsvField> EtcConfigData::Fields() const { return kFields; }

} // namespace zib
