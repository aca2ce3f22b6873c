#pragma once

#include <span>
#include <string>

#include "data/table/CSV2ClassBase.hpp"
#include "data/content/DisplayStringTypes.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// A row of every phrase and name table: an id and one text per language.
class DisplayStringCSV : public CSV2ClassBase {
public:
    std::span<const CsvField> Fields() const override;

    // The cell of that language's column as it is; English for a value
    // outside the sixteen.
    const std::string& GetStringByLanguage(SUPPORTED_LANGUAGE_TYPE language) const;
    // The same by language name; English for a name outside the sixteen.
    const std::string& GetStringByLanguage(std::string_view languageName) const;

    // The sixteen language columns, every name-table row type takes them too.
    static std::span<const CsvField> LanguageFields();

    std::string ID;
    std::string Korean;
    std::string English;
    std::string Japanese;
    std::string ChineseSimplified;
    std::string ChineseTraditional;
    std::string German;
    std::string Italian;
    std::string Spanish;
    std::string French;
    std::string Indonesian;
    std::string Portuguese;
    std::string Vietnamese;
    std::string Turkish;
    std::string Thai;
    std::string Russian;
    std::string Hindi;
};

} // namespace zib
