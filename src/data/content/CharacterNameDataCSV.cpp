/*
 * Puts the character id column in front of the language columns.
 */
#include "data/content/CharacterNameDataCSV.hpp"

#include "data/content/NameTableColumn.hpp"

namespace zib {

std::span<const CsvField> CharacterNameDataCSV::Fields() const
{
    // Static, because the returned span does not own the array.
    static const std::array<CsvField, 17> kFields =
        NameTableFields(CsvColumn<&CharacterNameDataCSV::CharacterID>("CharacterID"));
    return kFields;
}

} // namespace zib
