#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "data/table/CSV2Class.hpp"
#include "data/content/DisplayStringCSV.hpp"
#include "data/content/DisplayStringDataLoader.hpp"
#include "data/content/DisplayStringTypes.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// Pours phrase tables into the phrase store: the three early ones (TIP,
// EARLY_UI, UI) at every start of the loading scene, and the UI table again
// from the table pass. It is itself the reader of the phrase rows.
class DisplayStringManager : public CSV2Class<DisplayStringCSV>, public engine::Singleton<DisplayStringManager> {
    friend class engine::Singleton<DisplayStringManager>;
public:

    // Empties the store, adds all sixteen languages (or only the target),
    // makes the target current and pours the early tables. A target outside
    // the sixteen names falls back to English, logged. Fails on the first
    // early table that is missing or malformed; the tables before it stay
    // poured.
    TableResult Setup(std::string_view targetLanguage, bool loadAllLanguage);
    // Setup's first part: the store emptied, the languages added, the
    // target current.
    void PrepareLanguages(std::string_view targetLanguage, bool loadAllLanguage);
    // Setup's second part for one early table: "StringData/<id>" poured.
    TableResult PourEarlyTable(const DisplayStringDataLoader& loader);
    static std::string EarlyTablePath(const DisplayStringDataLoader& loader);
    // Adds the category (emptying it in every language) and one phrase per
    // row and loaded language. A malformed table changes nothing.
    TableResult SetDataFromCSVString(DISPLAYSTRING_CATEGORY_TYPE categoryType, std::string_view strCSV);

    const std::vector<SUPPORTED_LANGUAGE_TYPE>& LanguagesToLoad() const { return m_languageListToLoad; }
    const std::vector<std::unique_ptr<DisplayStringDataLoader>>& EarlyLoaders() const { return m_earlyLoaderList; }

private:
    DisplayStringManager();

    std::vector<std::unique_ptr<DisplayStringDataLoader>> m_earlyLoaderList;
    std::vector<SUPPORTED_LANGUAGE_TYPE> m_languageListToLoad;
    // What one table hands the store, kept to reuse their room.
    std::vector<std::string_view> m_languageNames;
    std::vector<std::string_view> m_ids;
    std::vector<std::string_view> m_texts;
};

} // namespace zib
