/*
 * Maps the columns of a phrase row to its text views and picks the text of one language. The
 * language columns form a list of their own, because name tables put a different id column in
 * front of them. Lookup by name first finds the enum value, then uses the lookup by value.
 */
#include "data/content/DisplayStringCSV.hpp"

#include <array>

namespace zib {

namespace {

// A new language needs an entry here, a member, a case in GetStringByLanguage and larger sizes,
// also for kFields and the 17-entry arrays of the name tables.
constexpr std::array<CsvField, 16> kLanguageFields{{
    CsvColumn<&DisplayStringCSV::Korean>("Korean"),
    CsvColumn<&DisplayStringCSV::English>("English"),
    CsvColumn<&DisplayStringCSV::Japanese>("Japanese"),
    CsvColumn<&DisplayStringCSV::ChineseSimplified>("ChineseSimplified"),
    CsvColumn<&DisplayStringCSV::ChineseTraditional>("ChineseTraditional"),
    CsvColumn<&DisplayStringCSV::German>("German"),
    CsvColumn<&DisplayStringCSV::Italian>("Italian"),
    CsvColumn<&DisplayStringCSV::Spanish>("Spanish"),
    CsvColumn<&DisplayStringCSV::French>("French"),
    CsvColumn<&DisplayStringCSV::Indonesian>("Indonesian"),
    CsvColumn<&DisplayStringCSV::Portuguese>("Portuguese"),
    CsvColumn<&DisplayStringCSV::Vietnamese>("Vietnamese"),
    CsvColumn<&DisplayStringCSV::Turkish>("Turkish"),
    CsvColumn<&DisplayStringCSV::Thai>("Thai"),
    CsvColumn<&DisplayStringCSV::Russian>("Russian"),
    CsvColumn<&DisplayStringCSV::Hindi>("Hindi"),
}};

// The phrase tables' own layout: ID plus the sixteen languages makes 17. Each index has to appear
// once.
constexpr std::array<CsvField, 17> kFields{{
    CsvColumn<&DisplayStringCSV::ID>("ID"),
    kLanguageFields[0], kLanguageFields[1], kLanguageFields[2], kLanguageFields[3],
    kLanguageFields[4], kLanguageFields[5], kLanguageFields[6], kLanguageFields[7],
    kLanguageFields[8], kLanguageFields[9], kLanguageFields[10], kLanguageFields[11],
    kLanguageFields[12], kLanguageFields[13], kLanguageFields[14], kLanguageFields[15],
}};

} // namespace

std::span<const CsvField> DisplayStringCSV::Fields() const { return kFields; }

std::span<const CsvField> DisplayStringCSV::LanguageFields() { return kLanguageFields; }

// The result is a view into the shared table text, so copy it if it must outlive the rows.
std::string_view DisplayStringCSV::GetStringByLanguage(SUPPORTED_LANGUAGE_TYPE language) const
{
    // There is no default label, which lets the compiler warn about an enumerator without a case.
    switch (language) {
    case SUPPORTED_LANGUAGE_TYPE::Korean:
        return Korean;
    case SUPPORTED_LANGUAGE_TYPE::English:
        return English;
    case SUPPORTED_LANGUAGE_TYPE::Japanese:
        return Japanese;
    case SUPPORTED_LANGUAGE_TYPE::ChineseSimplified:
        return ChineseSimplified;
    case SUPPORTED_LANGUAGE_TYPE::ChineseTraditional:
        return ChineseTraditional;
    case SUPPORTED_LANGUAGE_TYPE::German:
        return German;
    case SUPPORTED_LANGUAGE_TYPE::Italian:
        return Italian;
    case SUPPORTED_LANGUAGE_TYPE::Spanish:
        return Spanish;
    case SUPPORTED_LANGUAGE_TYPE::French:
        return French;
    case SUPPORTED_LANGUAGE_TYPE::Indonesian:
        return Indonesian;
    case SUPPORTED_LANGUAGE_TYPE::Portuguese:
        return Portuguese;
    case SUPPORTED_LANGUAGE_TYPE::Vietnamese:
        return Vietnamese;
    case SUPPORTED_LANGUAGE_TYPE::Turkish:
        return Turkish;
    case SUPPORTED_LANGUAGE_TYPE::Thai:
        return Thai;
    case SUPPORTED_LANGUAGE_TYPE::Russian:
        return Russian;
    case SUPPORTED_LANGUAGE_TYPE::Hindi:
        return Hindi;
    }
    // Reached only by a value that matches no case, such as a cast number. An empty Thai cell does
    // not get here: it is returned empty, not replaced by English.
    return English;
}

std::string_view DisplayStringCSV::GetStringByLanguage(std::string_view languageName) const
{
    std::optional<SUPPORTED_LANGUAGE_TYPE> language = LanguageByName(languageName);
    return GetStringByLanguage(language.value_or(SUPPORTED_LANGUAGE_TYPE::English));
}

} // namespace zib
