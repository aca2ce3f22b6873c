/*
 * Picks the language column for name tables, checking the current language against the known
 * names.
 */
#include "data/content/NameTableColumn.hpp"

#include "data/content/DisplayStringTypes.hpp"
#include "engine/core/Log.hpp"
#include "library/localization/LocalizationManager.hpp"

namespace zib {

std::string_view NameTableColumn()
{
    std::string_view language = LocalizationManager::Instance().Language();
    // The match is exact, so an empty or differently cased name falls back to English.
    if (LanguageByName(language))
        return language;
    Log::Warning("There's no available string data for system language : ", language);
    return LanguageName(SUPPORTED_LANGUAGE_TYPE::English);
}

} // namespace zib
