/*
 * Drives the shared LocalizationManager through languages, categories and phrases, and pins what a
 * lookup gives when the entry is there, replaced or absent. The fixture binds the singleton to
 * store and empties it around each test, so no test leans on another's entries. A test registers
 * categories and languages, adds phrases, picks the current language and then reads through
 * GetPhrase, GetPhrase_Language or GetText. That order matters for phrases: one added for a
 * language or category the store does not hold is dropped.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "library/localization/LocalizationManager.hpp"

using namespace zib;

namespace {

class LocalizationManagerTest : public ::testing::Test {
protected:
    // Clearing here as well as in the destructor covers entries left by other suites that use the
    // same singleton.
    LocalizationManagerTest() : store(LocalizationManager::Instance()) { store.Clear(); }
    // Random is shared state too, and one test here seeds it. The reset sits in the teardown
    // because a fatal assertion can end a test body early.
    ~LocalizationManagerTest() override
    {
        store.Clear();
        Random::Install(nullptr);
    }
    LocalizationManager& store;
};

std::string TextOf(const LocalizationManager::PhrasePtr& p) { return p ? std::string(p->Text()) : "<none>"; }

} // namespace

TEST_F(LocalizationManagerTest, SetLanguageFallsBackToEnglishThenToNone)
{
    struct Case {
        std::vector<std::string> languages;
        std::string asked;
        std::string current;   // Language() afterwards
        bool phraseFound;      // GetPhrase of a phrase added in every language
    };
    // In the second row Klingon is not held, so English becomes current and its phrase is found.
    // In the last two rows English is not held either: Language() still says "English", but there
    // is nothing behind it to read.
    const Case cases[] = {
        {{"English", "Korean"}, "Korean", "Korean", true},
        {{"English", "Korean"}, "Klingon", "English", true},
        {{"Korean"}, "Klingon", "English", false}, // no current language: reads English, finds nothing
        {{}, "English", "English", false},
    };
    for (const Case& c : cases) {
        // Each row needs an empty store, or the English of an earlier row would serve as the
        // fallback of the Korean-only one.
        store.Clear();
        store.AddCategory("UI");
        for (const auto& l : c.languages) {
            store.AddLanguage(l);
            store.AddTextPhrase(l, "UI", "OK", "ok-" + l);
        }
        int raised = 0;
        // Subscribed after the setup, so the count covers SetLanguage alone. conn is declared
        // after raised and is therefore destroyed first, while the captured counter still exists.
        Connection conn = store.OnLanguageChanged.Subscribe([&] { ++raised; });
        store.SetLanguage(c.asked);
        EXPECT_EQ(store.Language(), c.current) << c.asked;
        EXPECT_EQ(store.GetPhrase("UI", "OK") != nullptr, c.phraseFound) << c.asked;
        EXPECT_EQ(raised, 1) << "raised even when nothing changed";
    }
}

TEST_F(LocalizationManagerTest, LanguagesAndCategoriesMeetInAnyOrder)
{
    store.AddCategory("UI");
    store.AddCategory("TIP");
    store.AddLanguage("English"); // after the categories: holds both, empty
    auto english = store.GetLanguageInfo("English");
    // These two checks are fatal because the lines after them dereference the results.
    ASSERT_TRUE(english);
    ASSERT_TRUE(english->FindCategory("UI"));
    EXPECT_TRUE(english->FindCategory("UI")->Empty());
    EXPECT_TRUE(english->FindCategory("TIP"));

    // The reverse direction: a category added late has to be put into the languages already there,
    // not just into those added afterwards.
    store.AddLanguage("Korean");
    store.AddLanguage("Thai");
    store.AddCategory("EARLY_UI"); // after three languages: in all three
    for (const char* l : {"English", "Korean", "Thai"})
        EXPECT_TRUE(store.GetLanguageInfo(l)->FindCategory("EARLY_UI")) << l;
    EXPECT_EQ(store.GetLanguageList(), (std::vector<std::string>{"English", "Korean", "Thai"}));
}

TEST_F(LocalizationManagerTest, PhrasesReplaceInPlaceAndReAddingACategoryEmptiesIt)
{
    store.AddCategory("UI");
    store.AddLanguage("English");
    store.SetLanguage("English");
    store.AddTextPhrase("English", "UI", "A", "first");
    store.AddTextPhrase("English", "UI", "B", "b");
    // The second text for "A" overwrites the first in its slot, so A, B, A gives a size of 2 with
    // "A" still at index 0.
    store.AddTextPhrase("English", "UI", "A", "second");
    // This reference is read only before the AddCategory call below, which empties the category.
    const auto& phrases = *store.GetLanguageInfo("English")->FindCategory("UI");
    ASSERT_EQ(phrases.Size(), 2u);
    EXPECT_EQ(phrases.IdAt(0), "A"); // keeps its place
    EXPECT_EQ(TextOf(store.GetPhrase("UI", "A")), "second");

    // Both calls are ignored without an error. Neither text may turn up under the current
    // language, which is what the two null lookups check.
    store.AddTextPhrase("Korean", "UI", "C", "x");   // unknown language
    store.AddTextPhrase("English", "TIP", "C", "x"); // unknown category
    EXPECT_EQ(store.GetPhrase("UI", "C"), nullptr);
    EXPECT_EQ(store.GetPhrase("TIP", "C"), nullptr);

    // Adding a category that already exists starts it over, so a second call costs the phrases
    // added since the first.
    store.AddCategory("UI");
    EXPECT_EQ(store.GetPhrase("UI", "A"), nullptr);
}

TEST_F(LocalizationManagerTest, BackslashNBecomesALineBreak)
{
    // In the C++ literal "\\n" is two characters, a backslash and an n, and that pair is what the
    // phrase turns into a line break.
    EXPECT_EQ(LocalizationPhrase("one\\ntwo").Text(), "one\ntwo");
    // The lone backslash at the end has no character after it and must come through unchanged.
    EXPECT_EQ(LocalizationPhrase("a\\tb\\").Text(), "a\\tb\\"); // other escapes stay
    // The input is two backslashes and an n. The first backslash does not escape the second: it
    // stays, and the second pairs with the n, giving a backslash and a line break.
    EXPECT_EQ(LocalizationPhrase("\\\\n").Text(), "\\\n");
}

TEST_F(LocalizationManagerTest, RandomPhraseComesFromTheCategoryAndOnlyThroughGetPhrase)
{
    // The fixed seed makes the 60 draws repeatable. With even draws, the chance that they miss one
    // of three phrases is below one in ten billion, so the set comparison does not hang on luck.
    Random::SetSeed(42);
    store.AddCategory("TIP");
    store.AddCategory("UI");
    store.AddLanguage("English");
    store.SetLanguage("English");
    for (int i = 0; i < 3; ++i)
        store.AddTextPhrase("English", "TIP", "T" + std::to_string(i), "tip" + std::to_string(i));
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i)
        seen.insert(TextOf(store.GetPhrase("TIP", "[Random]")));
    EXPECT_EQ(seen, (std::set<std::string>{"tip0", "tip1", "tip2"}));
    // With no phrases there is nothing to draw from, so the result is null, just as for an unknown
    // id.
    EXPECT_EQ(store.GetPhrase("UI", "[Random]"), nullptr) << "an empty category gives none";
    // "[Random]" has its meaning in GetPhrase alone. GetPhrase_Language looks for a phrase with
    // that very id and finds none.
    EXPECT_EQ(store.GetPhrase_Language("TIP", "[Random]", "English"), nullptr) << "a literal id there";
    EXPECT_EQ(TextOf(store.GetPhrase_Language("TIP", "T1", "English")), "tip1");
}

// A missing phrase used to reach screens as none, which they read through.
TEST_F(LocalizationManagerTest, MissingPhraseReadsAsPlaceholderAndIsLoggedOnce)
{
    store.AddCategory("UI");
    store.AddLanguage("English");
    store.SetLanguage("English");
    store.AddTextPhrase("English", "UI", "OK", "OK");
    // NOPE is read twice in "UI" and once in "TIP", which is not registered. What was already
    // logged is kept by category and id together, so the repeat is silent while the other category
    // gets its own line.
    LogCapture log;
    EXPECT_EQ(store.GetText("UI", "OK"), "OK");
    EXPECT_EQ(store.GetText("UI", "NOPE"), "@@@@@");
    EXPECT_EQ(store.GetText("UI", "NOPE"), "@@@@@");
    EXPECT_EQ(store.GetText("TIP", "NOPE"), "@@@@@");
    EXPECT_EQ(log.Count("\"NOPE\" in category \"UI\""), 1);
    EXPECT_EQ(log.Count("\"NOPE\" in category \"TIP\""), 1);
}

// Replacing the current language left it current as an orphan no phrase reached.
TEST_F(LocalizationManagerTest, ReAddingTheCurrentLanguageKeepsItCurrent)
{
    store.AddCategory("UI");
    store.AddLanguage("English");
    store.SetLanguage("English");
    // Replaces the language that is current at this moment. The phrase is then added by language
    // name but read through the current language, so the lookup succeeds only if both lead to the
    // same new entry.
    store.AddLanguage("English");
    store.AddTextPhrase("English", "UI", "OK", "fresh");
    EXPECT_EQ(TextOf(store.GetPhrase("UI", "OK")), "fresh");
}

TEST_F(LocalizationManagerTest, AWholeTableGoesInAtOnceWithTheRulesOfSinglePhrases)
{
    store.AddCategory("UI");
    store.AddLanguage("English");
    store.AddLanguage("Korean");
    store.SetLanguage("English");
    const std::string_view languages[] = {"English", "Thai", "Korean"}; // Thai is not in the store
    const std::string_view ids[] = {"B", "A", "B", "C"};
    // Laid out language by language, with one text per id: the text for language l and id i sits
    // at l * 4 + i. Korean "C" is at 2 * 4 + 3 = 11. The Thai row is skipped but still takes up
    // its four places, or the Korean texts would shift.
    const std::string_view texts[] = {"b1", "one\\ntwo", "b2", "c", "x", "x", "x", "x", "비", "에이", "비2", "씨"};
    store.AddTextPhrases("UI", languages, ids, texts);

    const auto& english = *store.GetLanguageInfo("English")->FindCategory("UI");
    ASSERT_EQ(english.Size(), 3u);
    EXPECT_EQ(english.IdAt(0), "B") << "a repeated id keeps its first place";
    EXPECT_EQ(english.IdAt(1), "A");
    EXPECT_EQ(TextOf(store.GetPhrase("UI", "B")), "b2") << "and takes the later text";
    EXPECT_EQ(TextOf(store.GetPhrase("UI", "A")), "one\ntwo");
    EXPECT_EQ(TextOf(store.GetPhrase_Language("UI", "C", "Korean")), "씨");
    EXPECT_EQ(TextOf(store.GetPhrase_Language("UI", "B", "Korean")), "비2");
    EXPECT_EQ(store.GetPhrase("UI", "D"), nullptr);

    // A phrase held by a screen outlives the category and the store.
    LocalizationManager::PhrasePtr held = store.GetPhrase("UI", "A");
    // Replacing puts a new phrase in the slot and leaves the old one as it was, so held still
    // reads the old text after this call and after Clear().
    store.AddTextPhrase("English", "UI", "A", "replaced");
    EXPECT_EQ(TextOf(store.GetPhrase("UI", "A")), "replaced");
    EXPECT_EQ(english.IdAt(1), "A");
    store.Clear();
    EXPECT_EQ(TextOf(held), "one\ntwo");

    // A table of unique ids in a fresh category: every id found.
    store.AddCategory("TIP");
    store.AddLanguage("English");
    store.SetLanguage("English");
    std::vector<std::string> many;
    // 37 and 200 share no factor, so the products modulo 200 hit each number once: T0, T37, T74
    // and so on. The ids are unique but unsorted, so lookups can't rely on the order of the table.
    for (int i = 0; i < 200; ++i)
        many.push_back("T" + std::to_string((i * 37) % 200));
    // The views point into the strings of many, which must stay unchanged while they are in use.
    // They serve as ids and as texts, so a phrase found under the wrong id would show.
    std::vector<std::string_view> manyIds(many.begin(), many.end());
    const std::string_view english1[] = {"English"};
    store.AddTextPhrases("TIP", english1, manyIds, manyIds);
    for (const std::string& id : many)
        EXPECT_EQ(TextOf(store.GetPhrase("TIP", id)), id);
}
