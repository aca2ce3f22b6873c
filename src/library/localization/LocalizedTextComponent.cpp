/*
 * Puts the phrase's text, the fallback or the missing marker on the Text beside the component,
 * setting the shaping language before the text.
 */
#include "library/localization/LocalizedTextComponent.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"
#include "library/localization/LanguageTag.hpp"
#include "library/localization/LocalizationManager.hpp"

namespace zib {

void LocalizedTextComponent::UpdateDisplay(const LocalizationPhrase* phrase)
{
    Text* text = GetComponent<Text>();
    if (!text) {
        Log::Warning("LocalizedTextComponent on \"", gameObject()->name(), "\" has no Text beside it");
        return;
    }
    // Shaped in the language of the phrase shown, whatever the UI's language is.
    text->SetLanguage(LanguageTagOf(LocalizationManager::Instance().Language()));
    if (phrase) {
        text->SetText(phrase->Text());
    } else if (AllowFallback) {
        text->SetText(FallbackText);
    } else {
        // Only this branch reports: a missing phrase covered by an allowed fallback, even an empty
        // one, leaves no report from here.
        LocalizationManager::Instance().ReportMissing(CategoryId, PhraseId);
        text->SetText(LocalizationManager::MISSING_TEXT);
    }
}

} // namespace zib
