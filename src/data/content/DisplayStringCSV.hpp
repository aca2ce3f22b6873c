#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/table/CSV2ClassBase.hpp"
#include "data/content/DisplayStringTypes.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// A row of every phrase and name table: an id and one text per language.
// The cells are views into the table text, which every row keeps alive, so a
// table of sixteen languages costs one copy of its text, not one string per
// cell.
class DisplayStringCSV : public CSV2ClassBase {
public:
    std::span<const CsvField> Fields() const override;

    // The cell of that language's column as it is; English for a value
    // outside the sixteen.
    std::string_view GetStringByLanguage(SUPPORTED_LANGUAGE_TYPE language) const;
    // The same by language name; English for a name outside the sixteen.
    std::string_view GetStringByLanguage(std::string_view languageName) const;

    // The sixteen language columns, every name-table row type takes them too.
    static std::span<const CsvField> LanguageFields();

    // The reader hands every row the text its views point into.
    void KeepSource(std::shared_ptr<const std::string> source) { m_source = std::move(source); }

    std::string_view ID;
    std::string_view Korean;
    std::string_view English;
    std::string_view Japanese;
    std::string_view ChineseSimplified;
    std::string_view ChineseTraditional;
    std::string_view German;
    std::string_view Italian;
    std::string_view Spanish;
    std::string_view French;
    std::string_view Indonesian;
    std::string_view Portuguese;
    std::string_view Vietnamese;
    std::string_view Turkish;
    std::string_view Thai;
    std::string_view Russian;
    std::string_view Hindi;

private:
    std::shared_ptr<const std::string> m_source;
};

} // namespace zib
