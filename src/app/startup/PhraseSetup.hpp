#pragma once

#include <string>
#include <string_view>

namespace zib {

// The phrase store in the player's language: the stored "SelectLanguage", else `fallback`; all sixteen
// languages are loaded (the language list shows each in its own), the early phrase tables poured and the text
// shaper told the language. False (logged) when a phrase table is missing or malformed.
bool SetUpPhrases(std::string_view fallback = "English");
// The same in the given language (one of the sixteen names; any other falls back to English, logged).
bool SetUpPhrasesIn(std::string_view language);

} // namespace zib
