/*
 * Loads the phrase store for a language, then gives the text shaper the matching tag.
 */
#include "app/startup/PhraseSetup.hpp"

#include "data/constant/PlayerPrefsKey.hpp"
#include "data/content/DisplayStringManager.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/Text.hpp"
#include "library/localization/LanguageTag.hpp"
#include "library/localization/LocalizationManager.hpp"

namespace zib {

bool SetUpPhrases(std::string_view fallback)
{
    std::string language = engine::KeyValueStore::Main().GetString(PlayerPrefsKey::SELECT_LANGUAGE);
    if (language.empty())
        language = std::string(fallback);
    return SetUpPhrasesIn(language);
}

bool SetUpPhrasesIn(std::string_view language)
{
    const bool ok = static_cast<bool>(DisplayStringManager::Instance().Setup(language, true));
    // The tag comes from the language the manager holds after Setup, not from the argument, so
    // this line has to follow Setup; it runs even when Setup has failed.
    engine::Text::SetUiLanguage(LanguageTagOf(LocalizationManager::Instance().Language()));
    return ok;
}

} // namespace zib
