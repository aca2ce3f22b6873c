#pragma once

#include <string_view>

#include "library/GameNamespace.hpp"

namespace zib {

// The BCP 47 tag a text is shaped with for one of the game's language names
// ("Japanese" -> "ja", "ChineseTraditional" -> "zh-Hant"); empty for a name
// that is none of them.
std::string_view LanguageTagOf(std::string_view languageName);

} // namespace zib
