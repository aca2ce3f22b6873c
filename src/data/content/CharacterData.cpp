/*
 * Binds the character table's two columns, by name, to the row members that receive their cells.
 */
#include "data/content/CharacterData.hpp"

#include <array>

namespace zib {

namespace {
constexpr std::array<CsvField, 2> kFields{{
    CsvColumn<&CharacterData::CharacterID>("CharacterID"),
    CsvColumn<&CharacterData::VoicePitch>("VoicePitch"),
}};
} // namespace

std::span<const CsvField> CharacterData::Fields() const { return kFields; }

} // namespace zib
