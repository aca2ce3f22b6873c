/*
 * Looks the phrase up by its category and id and hands it, or null, to the subclass.
 */
#include "library/localization/LocalizedBehaviour.hpp"

#include "library/localization/LocalizationManager.hpp"

namespace zib {

void LocalizedBehaviour::OnPropertyChanged()
{
    LocalizationManager::PhrasePtr phrase = LocalizationManager::Instance().GetPhrase(CategoryId, PhraseId);
    UpdateDisplay(phrase.get());
}

} // namespace zib
