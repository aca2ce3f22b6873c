#pragma once

#include <memory>
#include <set>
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
        class LocalizationCategory {
        public:
            explicit LocalizationCategory(std::string id) : m_id(std::move(id)) {}
            const std::string& Id() const { return m_id; }
            const OrderedMap<PhrasePtr>& Phrases() const { return m_phraseList; }

        private:
            friend class LocalizationManager;
            std::string m_id;
            OrderedMap<PhrasePtr> m_phraseList;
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
