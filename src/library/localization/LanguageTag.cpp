/*
 * Maps a language name to its tag by scanning a small fixed table with an exact, case-sensitive
 * comparison.
 */
#include "library/localization/LanguageTag.hpp"

#include <utility>

namespace zib {

// The tags are views of string literals, so the caller may keep them for the life of the program.
std::string_view LanguageTagOf(std::string_view languageName)
{
    static constexpr std::pair<std::string_view, std::string_view> kTags[] = {
        {"Korean", "ko"},     {"English", "en"},    {"Japanese", "ja"},
        {"ChineseSimplified", "zh-Hans"},           {"ChineseTraditional", "zh-Hant"},
        {"German", "de"},     {"Italian", "it"},    {"Spanish", "es"},
        {"French", "fr"},     {"Indonesian", "id"}, {"Portuguese", "pt"},
        {"Vietnamese", "vi"}, {"Turkish", "tr"},    {"Thai", "th"},
        {"Russian", "ru"},    {"Hindi", "hi"},
    };
    for (const auto& [name, tag] : kTags)
        if (name == languageName)
            return tag;
    return {};
}

} // namespace zib
