/*
 * Parses phrase tables and hands their texts to LocalizationManager, one category per table. Setup
 * clears the store, fixes the language list and then pours the early tables from the resources;
 * other tables enter through SetDataFromCSVString. The list in m_languageListToLoad decides which
 * languages a table fills, so PrepareLanguages has to run before any table is poured.
 */
#include "data/content/DisplayStringManager.hpp"

#include "data/table/DataGID.hpp"
#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "library/localization/LocalizationManager.hpp"

namespace zib {

DisplayStringManager::DisplayStringManager()
{
    // Setup pours in this order: if EARLY_UI fails, TIP is already in the store and UI is not
    // tried.
    m_earlyLoaderList.push_back(std::make_unique<DisplayStringDataLoader>(
        static_cast<int32_t>(DataGID::StringDataGID::TIP), DISPLAYSTRING_CATEGORY_TYPE::TIP));
    m_earlyLoaderList.push_back(std::make_unique<DisplayStringDataLoader>(
        static_cast<int32_t>(DataGID::StringDataGID::EARLY_UI), DISPLAYSTRING_CATEGORY_TYPE::EARLY_UI));
    m_earlyLoaderList.push_back(std::make_unique<DisplayStringDataLoader>(
        static_cast<int32_t>(DataGID::StringDataGID::UI), DISPLAYSTRING_CATEGORY_TYPE::UI));
}

TableResult DisplayStringManager::Setup(std::string_view targetLanguage, bool loadAllLanguage)
{
    PrepareLanguages(targetLanguage, loadAllLanguage);
    for (const auto& loader : m_earlyLoaderList) {
        if (TableResult result = PourEarlyTable(*loader); !result) {
            Log::Error("phrase table ", EarlyTablePath(*loader), " (", CategoryName(loader->CategoryType), "): ",
                       result.error().ToString());
            return result;
        }
    }
    return TableResult::Ok();
}

void DisplayStringManager::PrepareLanguages(std::string_view targetLanguage, bool loadAllLanguage)
{
    LocalizationManager& store = LocalizationManager::Instance();
    store.Clear();

    std::optional<SUPPORTED_LANGUAGE_TYPE> target = LanguageByName(targetLanguage);
    if (!target) {
        Log::Warning("language \"", targetLanguage, "\" is not one of the sixteen; using English");
        target = SUPPORTED_LANGUAGE_TYPE::English;
    }
    m_languageListToLoad.clear();
    if (loadAllLanguage) {
        for (const auto& language : kSupportedLanguageNames)
            m_languageListToLoad.push_back(language.value);
    } else {
        m_languageListToLoad.push_back(*target);
    }
    for (SUPPORTED_LANGUAGE_TYPE language : m_languageListToLoad)
        store.AddLanguage(LanguageName(language));
    // Set after the languages are added, so that the store already has the one made current.
    store.SetLanguage(LanguageName(*target));
}

std::string DisplayStringManager::EarlyTablePath(const DisplayStringDataLoader& loader)
{
    return StrCat("StringData/", loader.DataGid);
}

TableResult DisplayStringManager::PourEarlyTable(const DisplayStringDataLoader& loader)
{
    std::optional<std::string> text = Resources::LoadText(EarlyTablePath(loader));
    if (!text)
        return TableResult::Fail(0, 0, "the shipped phrase table is missing");
    return SetDataFromCSVString(loader.CategoryType, *text);
}

TableResult DisplayStringManager::SetDataFromCSVString(DISPLAYSTRING_CATEGORY_TYPE categoryType,
                                                       std::string_view strCSV)
{
    // Parse first: a rejected table leaves the category's phrases in place.
    if (TableResult result = Load(strCSV); !result)
        return result;
    LocalizationManager& store = LocalizationManager::Instance();
    const std::string_view category = CategoryName(categoryType);
    store.AddCategory(category);
    // The whole table in one call: the store keeps one block per table.
    const std::vector<DisplayStringCSV>& rows = All();
    // These lists are members, so without clearing them the entries of the previous table would be
    // handed over again.
    m_languageNames.clear();
    m_ids.clear();
    m_texts.clear();
    for (SUPPORTED_LANGUAGE_TYPE language : m_languageListToLoad)
        m_languageNames.push_back(LanguageName(language));
    for (const DisplayStringCSV& row : rows)
        m_ids.push_back(row.ID);
    // One text per row and language: 200 rows in 16 languages take 3200 entries.
    m_texts.reserve(rows.size() * m_languageListToLoad.size());
    // Language is the outer loop, so the texts lie in one block per language. With 3 rows, row 1
    // of language 2 is entry 2 * 3 + 1 = 7, counting from zero. The blocks follow m_languageNames
    // and the texts within a block follow m_ids; swapping the loops would break that match.
    for (SUPPORTED_LANGUAGE_TYPE language : m_languageListToLoad)
        for (const DisplayStringCSV& row : rows)
            m_texts.push_back(row.GetStringByLanguage(language));
    store.AddTextPhrases(category, m_languageNames, m_ids, m_texts);
    return TableResult::Ok();
}

} // namespace zib
