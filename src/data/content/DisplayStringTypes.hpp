#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "library/GameNamespace.hpp"
#include "library/util/EnumNames.hpp"

namespace zib {

// The sixteen languages. A value's name is the language's name everywhere:
// the column of every phrase and name table and the language of the phrase
// store. English is the fallback.
enum class SUPPORTED_LANGUAGE_TYPE : int32_t {
    Korean = 1,
    English = 2,
    Japanese = 3,
    ChineseSimplified = 4,
    ChineseTraditional = 5,
    German = 6,
    Italian = 7,
    Spanish = 8,
    French = 9,
    Indonesian = 10,
    Portuguese = 11,
    Vietnamese = 12,
    Turkish = 13,
    Thai = 14,
    Russian = 15,
    Hindi = 16,
};

inline constexpr std::array<EnumName<SUPPORTED_LANGUAGE_TYPE>, 16> kSupportedLanguageNames{{
    {"Korean", SUPPORTED_LANGUAGE_TYPE::Korean},
    {"English", SUPPORTED_LANGUAGE_TYPE::English},
    {"Japanese", SUPPORTED_LANGUAGE_TYPE::Japanese},
    {"ChineseSimplified", SUPPORTED_LANGUAGE_TYPE::ChineseSimplified},
    {"ChineseTraditional", SUPPORTED_LANGUAGE_TYPE::ChineseTraditional},
    {"German", SUPPORTED_LANGUAGE_TYPE::German},
    {"Italian", SUPPORTED_LANGUAGE_TYPE::Italian},
    {"Spanish", SUPPORTED_LANGUAGE_TYPE::Spanish},
    {"French", SUPPORTED_LANGUAGE_TYPE::French},
    {"Indonesian", SUPPORTED_LANGUAGE_TYPE::Indonesian},
    {"Portuguese", SUPPORTED_LANGUAGE_TYPE::Portuguese},
    {"Vietnamese", SUPPORTED_LANGUAGE_TYPE::Vietnamese},
    {"Turkish", SUPPORTED_LANGUAGE_TYPE::Turkish},
    {"Thai", SUPPORTED_LANGUAGE_TYPE::Thai},
    {"Russian", SUPPORTED_LANGUAGE_TYPE::Russian},
    {"Hindi", SUPPORTED_LANGUAGE_TYPE::Hindi},
}};

// The language of a name: one of the sixteen names exactly, else none (no
// numbers: a stored language is always a name).
inline std::optional<SUPPORTED_LANGUAGE_TYPE> LanguageByName(std::string_view name)
{
    for (const auto& n : kSupportedLanguageNames)
        if (n.name == name)
            return n.value;
    return std::nullopt;
}

inline std::string_view LanguageName(SUPPORTED_LANGUAGE_TYPE language)
{
    return EnumNames::NameOf(language, kSupportedLanguageNames);
}

// The phrase store's categories.
enum class DISPLAYSTRING_CATEGORY_TYPE : int32_t { EARLY_UI = 1, TIP = 2, UI = 3 };

inline constexpr std::array<EnumName<DISPLAYSTRING_CATEGORY_TYPE>, 3> kDisplayStringCategoryNames{{
    {"EARLY_UI", DISPLAYSTRING_CATEGORY_TYPE::EARLY_UI},
    {"TIP", DISPLAYSTRING_CATEGORY_TYPE::TIP},
    {"UI", DISPLAYSTRING_CATEGORY_TYPE::UI},
}};

inline std::string_view CategoryName(DISPLAYSTRING_CATEGORY_TYPE category)
{
    return EnumNames::NameOf(category, kDisplayStringCategoryNames);
}

} // namespace zib
