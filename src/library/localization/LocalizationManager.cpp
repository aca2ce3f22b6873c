#include "library/localization/LocalizationManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

namespace zib {

const LocalizationManager::LocalizationLanguage::LocalizationCategory*
LocalizationManager::LocalizationLanguage::FindCategory(std::string_view id) const
{
    const auto* category = m_categoryList.Find(id);
    return category ? category->get() : nullptr;
}

void LocalizationManager::Clear()
{
    m_languageList.Clear();
    m_categoryList.clear();
    m_currentLanguage.reset();
    m_loggedMissing.clear();
}

void LocalizationManager::AddLanguage(std::string_view languageName)
{
    auto language = std::make_shared<LocalizationLanguage>(std::string(languageName));
    for (const std::string& id : m_categoryList)
        language->m_categoryList.Set(id, std::make_shared<LocalizationLanguage::LocalizationCategory>(id));
    const auto* replaced = m_languageList.Find(languageName);
    // A replaced current language would stay current as an orphan no phrase
    // reaches any more; the new one of the same name takes its place.
    const bool wasCurrent = replaced && *replaced == m_currentLanguage;
    m_languageList.Set(languageName, language);
    if (wasCurrent)
        m_currentLanguage = language;
}

void LocalizationManager::AddCategory(std::string_view idCategory)
{
    m_categoryList.emplace(idCategory);
    for (auto& [name, language] : m_languageList)
        language->m_categoryList.Set(
            idCategory, std::make_shared<LocalizationLanguage::LocalizationCategory>(std::string(idCategory)));
}

void LocalizationManager::AddTextPhrase(std::string_view idLanguage, std::string_view idCategory,
                                        std::string_view idPhrase, std::string_view text)
{
    auto* language = m_languageList.Find(idLanguage);
    if (!language)
        return;
    auto* category = (*language)->m_categoryList.Find(idCategory);
    if (!category)
        return;
    (*category)->m_phraseList.Set(idPhrase, std::make_shared<const LocalizationPhrase>(text));
}

void LocalizationManager::SetLanguage(std::string_view languageName)
{
    const auto* language = m_languageList.Find(languageName);
    if (!language)
        language = m_languageList.Find(LANGUAGE_DEFAULT);
    m_currentLanguage = language ? *language : nullptr;
    OnLanguageChanged.Raise();
}

std::string_view LocalizationManager::Language() const
{
    return m_currentLanguage ? std::string_view(m_currentLanguage->Name()) : LANGUAGE_DEFAULT;
}

std::vector<std::string> LocalizationManager::GetLanguageList() const
{
    std::vector<std::string> names;
    names.reserve(m_languageList.Size());
    for (const auto& [name, language] : m_languageList)
        names.push_back(name);
    return names;
}

std::shared_ptr<const LocalizationManager::LocalizationLanguage>
LocalizationManager::GetLanguageInfo(std::string_view language) const
{
    const auto* found = m_languageList.Find(language);
    return found ? *found : nullptr;
}

LocalizationManager::PhrasePtr LocalizationManager::GetPhrase(std::string_view idCategory,
                                                             std::string_view idPhrase) const
{
    if (idCategory.empty() || idPhrase.empty() || !m_currentLanguage)
        return nullptr;
    if (idPhrase == PHRASE_ID_RANDOM)
        return GetRandomPhrase(idCategory);
    const auto* category = m_currentLanguage->FindCategory(idCategory);
    if (!category)
        return nullptr;
    const PhrasePtr* phrase = category->m_phraseList.Find(idPhrase);
    return phrase ? *phrase : nullptr;
}

LocalizationManager::PhrasePtr LocalizationManager::GetRandomPhrase(std::string_view idCategory) const
{
    if (idCategory.empty() || !m_currentLanguage)
        return nullptr;
    const auto* category = m_currentLanguage->FindCategory(idCategory);
    if (!category || category->m_phraseList.Empty())
        return nullptr;
    // The game's one generator, so a seeded run draws the same tip.
    int index = Random::Range(0, static_cast<int>(category->m_phraseList.Size()));
    return category->m_phraseList.At(static_cast<size_t>(index)).second;
}

LocalizationManager::PhrasePtr LocalizationManager::GetPhrase_Language(std::string_view idCategory,
                                                                      std::string_view idPhrase,
                                                                      std::string_view language) const
{
    if (idCategory.empty() || idPhrase.empty() || language.empty())
        return nullptr;
    const auto* found = m_languageList.Find(language);
    if (!found)
        return nullptr;
    const auto* category = (*found)->FindCategory(idCategory);
    if (!category)
        return nullptr;
    const PhrasePtr* phrase = category->m_phraseList.Find(idPhrase);
    return phrase ? *phrase : nullptr;
}

std::string LocalizationManager::GetText(std::string_view idCategory, std::string_view idPhrase) const
{
    if (PhrasePtr phrase = GetPhrase(idCategory, idPhrase))
        return phrase->Text();
    ReportMissing(idCategory, idPhrase);
    return std::string(MISSING_TEXT);
}

void LocalizationManager::ReportMissing(std::string_view idCategory, std::string_view idPhrase) const
{
    std::string key = StrCat(Language(), '/', idCategory, '/', idPhrase);
    if (m_loggedMissing.insert(key).second)
        Log::Error("missing phrase \"", idPhrase, "\" in category \"", idCategory, "\" of language ", Language());
}

} // namespace zib
