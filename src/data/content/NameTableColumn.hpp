#pragma once

#include <array>
#include <span>
#include <string_view>

#include "data/table/CSV2ClassBase.hpp"
#include "data/content/DisplayStringCSV.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The language column a name table reads: the phrase store's current
// language when it is one of the sixteen, else English (logged).
std::string_view NameTableColumn();

// The fields of a name-table row: its key column, then the sixteen language
// columns it inherits from DisplayStringCSV.
inline std::array<CsvField, 17> NameTableFields(const CsvField& key)
{
    std::array<CsvField, 17> fields{};
    fields[0] = key;
    std::span<const CsvField> languages = DisplayStringCSV::LanguageFields();
    for (size_t i = 0; i < languages.size(); ++i)
        fields[i + 1] = languages[i];
    return fields;
}

} // namespace zib
