#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Event.hpp"
#include "library/GameNamespace.hpp"
#include "library/localization/LocalizationPhrase.hpp"
#include "library/util/OrderedMap.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// The game's one store of display texts: language name, then category id,
// then phrase id. The phrase tables fill it at start-up and at every restart.
class LocalizationManager : public engine::Singleton<LocalizationManager> {
    friend class engine::Singleton<LocalizationManager>;
public:
    static constexpr std::string_view LANGUAGE_DEFAULT = "English";
    static constexpr std::string_view PHRASE_ID_RANDOM = "[Random]";
    // What a screen shows for a phrase the tables lack.
    static constexpr std::string_view MISSING_TEXT = "@@@@@";

    using PhrasePtr = std::shared_ptr<const LocalizationPhrase>;

    class LocalizationLanguage {
    public:
        // One category's phrases in one language, in the order they were
        // added, found by id through a sorted index. Phrases of a whole table
        // share one block (see AddTextPhrases), so a table costs a handful of
        // allocations instead of several per phrase.
        class LocalizationCategory {
        public:
            explicit LocalizationCategory(std::string id) : m_id(std::move(id)) {}
            const std::string& Id() const { return m_id; }
            size_t Size() const { return m_entries.size(); }
            bool Empty() const { return m_entries.empty(); }
            std::string_view IdAt(size_t i) const { return m_entries[i].id; }
            const PhrasePtr& PhraseAt(size_t i) const { return m_entries[i].phrase; }
            // The phrase of that id, or null.
            const PhrasePtr* Find(std::string_view idPhrase) const;

        private:
            friend class LocalizationManager;
            // The id's text lives in the memory the phrase keeps alive.
            struct Entry {
                std::string_view id;
                PhrasePtr phrase;
            };
            // Adds at the end, or replaces the phrase of that id in its place.
            void Set(std::string_view idPhrase, PhrasePtr phrase);
            // Position in m_byId where the id is or would go.
            size_t LowerBound(std::string_view idPhrase) const;

            std::string m_id;
            std::vector<Entry> m_entries;
            std::vector<uint32_t> m_byId; // entry positions, sorted by id
        };

        explicit LocalizationLanguage(std::string name) : m_name(std::move(name)) {}
        const std::string& Name() const { return m_name; }
        const LocalizationCategory* FindCategory(std::string_view id) const;

    private:
        friend class LocalizationManager;
        std::string m_name;
        OrderedMap<std::shared_ptr<LocalizationCategory>> m_categoryList;
    };


    void Clear();
    void AddLanguage(std::string_view languageName);
    void AddCategory(std::string_view idCategory);
    void AddTextPhrase(std::string_view idLanguage, std::string_view idCategory, std::string_view idPhrase,
                       std::string_view text);
    // A whole table at once: its phrase ids, and per language the texts in
    // the same order (texts[language * ids.size() + row]). One block holds
    // every text, line breaks rewritten in place. Languages the store lacks
    // are skipped; a later row with an id already there replaces it.
    void AddTextPhrases(std::string_view idCategory, std::span<const std::string_view> languages,
                        std::span<const std::string_view> ids, std::span<const std::string_view> texts);
    void SetLanguage(std::string_view languageName);
    // The current language's name, or "English" when there is none.
    std::string_view Language() const;
    std::vector<std::string> GetLanguageList() const;
    std::shared_ptr<const LocalizationLanguage> GetLanguageInfo(std::string_view language) const;

    // None when the category, the phrase or a current language is missing;
    // "[Random]" picks a random phrase of the category.
    PhrasePtr GetPhrase(std::string_view idCategory, std::string_view idPhrase) const;
    PhrasePtr GetRandomPhrase(std::string_view idCategory) const;
    PhrasePtr GetPhrase_Language(std::string_view idCategory, std::string_view idPhrase,
                                 std::string_view language) const;

    // The text for a screen: the phrase's text, or "@@@@@" when it is missing,
    // with one log line per missing phrase so the gap is found without a
    // screen reading through a missing phrase.
    std::string GetText(std::string_view idCategory, std::string_view idPhrase) const;
    // The log line of a missing phrase, once per language, category and id.
    void ReportMissing(std::string_view idCategory, std::string_view idPhrase) const;

    // Raised after every SetLanguage, also when nothing changed.
    Event<> OnLanguageChanged;

private:
    LocalizationManager() = default;


    OrderedMap<std::shared_ptr<LocalizationLanguage>> m_languageList;
    std::set<std::string, std::less<>> m_categoryList;
    std::shared_ptr<LocalizationLanguage> m_currentLanguage;
    mutable std::unordered_set<std::string> m_loggedMissing;
};

} // namespace zib
