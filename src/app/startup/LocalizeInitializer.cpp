/*
 * Turns the stored choice or the device locale into a language name and sets up the early phrases
 * in that language. Start launches Setup as a routine, which picks the language, loads the
 * phrases, records a failure text if that goes wrong and raises the ready flag last. The static
 * lookups keep no state, so they can be called without a component in the scene.
 */
#include "app/startup/LocalizeInitializer.hpp"

#include <optional>

#include "data/constant/PlayerPrefsKey.hpp"
#include "app/startup/PhraseSetup.hpp"
#include "data/content/DisplayStringTypes.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/DeviceInfo.hpp"
#include "engine/platform/Services.hpp"

namespace zib {

namespace {

struct CodeName {
    std::string_view code;
    std::string_view language;
};

// The codes are in lower case because the lookup lowers its input first: "pt-BR" becomes "pt-br"
// and gives Portuguese. "in" is the older code for Indonesian, beside "id".
constexpr CodeName kLocaleTable[] = {
    {"ko", "Korean"},      {"ja", "Japanese"},
    {"zh", "ChineseSimplified"}, {"zh-hans", "ChineseSimplified"},
    {"zh-hant", "ChineseTraditional"},
    {"fr", "French"},      {"de", "German"},
    {"it", "Italian"},     {"es", "Spanish"},
    {"pt", "Portuguese"},  {"pt-br", "Portuguese"},
    {"ru", "Russian"},     {"tr", "Turkish"},
    {"id", "Indonesian"},  {"in", "Indonesian"},
    {"th", "Thai"},        {"vi", "Vietnamese"},
    {"hi", "Hindi"},
};

} // namespace

std::string LocalizeInitializer::GetStringByLanguage(std::string_view langCode)
{
    std::string code(langCode);
    for (char& c : code)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    for (const CodeName& entry : kLocaleTable)
        if (entry.code == code)
            return std::string(entry.language);
    return "English";
}

std::string LocalizeInitializer::GetLocalLanguage()
{
    std::optional<std::string> code = engine::Services::GetDeviceInfo().LocaleLanguage();
    if (!code) {
        engine::Log::Error("예외발생 : the device locale cannot be read");
        code = "en";
    }
    return GetStringByLanguage(*code);
}

std::string LocalizeInitializer::ChooseLanguage()
{
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    if (prefs.HasKey(PlayerPrefsKey::SELECT_LANGUAGE)) {
        std::string stored = prefs.GetString(PlayerPrefsKey::SELECT_LANGUAGE);
        // Nothing is written back here, so a rejected name stays in the store until
        // SavePrefsCurrnetLanguage replaces it.
        if (LanguageByName(stored))
            return stored;
        // A hand-edited or damaged store: the phrases would load for no language at all.
        engine::Log::Warning("the stored language is not one of the game's sixteen; the device's is used");
    }
    return GetLocalLanguage();
}

void LocalizeInitializer::SavePrefsCurrnetLanguage()
{
    PlayerPrefsManager::Instance().SetString(PlayerPrefsKey::SELECT_LANGUAGE, language);
}

void LocalizeInitializer::Start() { StartRoutine(Setup()); }

engine::Routine LocalizeInitializer::Setup()
{
    co_await engine::NextFrame();
    language = ChooseLanguage();
    // The phrases, and the text shaper told the language.
    if (!SetUpPhrasesIn(language))
        m_failure = "an early phrase table did not load (see the log)";
    // Set after a failure too, so ready means only that the attempt has ended; Failure() has to be
    // read once IsReady() turns true.
    m_ready = true;
}

} // namespace zib
