/*
 * Stores the phrases of each language and answers lookups in the current one. Languages and
 * categories are registered first, in either order, and phrases for an unknown one are dropped.
 * AddTextPhrases then fills a category from a whole table, AddTextPhrase adds a single phrase, and
 * SetLanguage picks the language that GetPhrase, GetRandomPhrase and GetText read. Entries hold
 * their ids as views into memory that the phrase pointer keeps alive, so an id and its phrase must
 * be stored and replaced together.
 */
#include "library/localization/LocalizationManager.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

namespace zib {

const LocalizationManager::LocalizationLanguage::LocalizationCategory*
LocalizationManager::LocalizationLanguage::FindCategory(std::string_view id) const
{
    const auto* category = m_categoryList.Find(id);
    return category ? category->get() : nullptr;
}

namespace {

using Category = LocalizationManager::LocalizationLanguage::LocalizationCategory;

// The texts of one table in every language, and their phrases.
struct PhraseBlock {
    // The phrases are views into this string, so it must not change once they are built. Each
    // pointer handed out shares ownership of the whole block.
    std::string text;
    std::vector<LocalizationPhrase> phrases;
};

// A phrase added on its own, with its id.
struct SinglePhrase {
    std::string id;
    LocalizationPhrase phrase;
};

} // namespace

size_t Category::LowerBound(std::string_view idPhrase) const
{
    // Binary search through the index, not the entries: with b, a, c added in that order m_byId is
    // {1, 0, 2}, and searching "b" gives position 1.
    auto it = std::lower_bound(m_byId.begin(), m_byId.end(), idPhrase,
                               [this](uint32_t entry, std::string_view id) { return m_entries[entry].id < id; });
    return static_cast<size_t>(it - m_byId.begin());
}

const LocalizationManager::PhrasePtr* Category::Find(std::string_view idPhrase) const
{
    const size_t at = LowerBound(idPhrase);
    // The lower bound is only where the id would go, so the id found there still has to be
    // compared.
    if (at == m_byId.size() || m_entries[m_byId[at]].id != idPhrase)
        return nullptr;
    return &m_entries[m_byId[at]].phrase;
}

// idPhrase must view memory that phrase keeps alive, since the entry stores the view and copies no
// characters.
void Category::Set(std::string_view idPhrase, PhrasePtr phrase)
{
    const size_t at = LowerBound(idPhrase);
    if (at < m_byId.size() && m_entries[m_byId[at]].id == idPhrase) {
        // The id view is replaced too, because the old one points into memory that may go away
        // with the old phrase. The index stays as it is, since the id's text is equal.
        m_entries[m_byId[at]] = Entry{idPhrase, std::move(phrase)};
        return;
    }
    // The size before the push is the position the new entry will take. Entries are only appended,
    // so the numbers already in the index stay right.
    m_byId.insert(m_byId.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint32_t>(m_entries.size()));
    m_entries.push_back(Entry{idPhrase, std::move(phrase)});
}

// Phrases that callers still hold stay alive through their own pointers. OnLanguageChanged is not
// raised here, and missing phrases can be logged again afterwards.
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
    // A new language starts with an empty category for each known id, so AddLanguage may come
    // before or after AddCategory.
    for (const std::string& id : m_categoryList)
        language->m_categoryList.Set(id, std::make_shared<LocalizationLanguage::LocalizationCategory>(id));
    // The old pointer is needed for the comparison below, so it is looked up before Set stores the
    // new language.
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
    for (auto& [name, language] : m_languageList) {
        // Emptied in place: the next table of the category reuses its room.
        if (auto* category = language->m_categoryList.Find(idCategory)) {
            (*category)->m_entries.clear();
            (*category)->m_byId.clear();
            continue;
        }
        language->m_categoryList.Set(idCategory, std::make_shared<Category>(std::string(idCategory)));
    }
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
    // The pointer stored below points at the phrase but owns the whole SinglePhrase, which keeps
    // the id viewed by the entry alive as well.
    auto single = std::make_shared<const SinglePhrase>(SinglePhrase{std::string(idPhrase), LocalizationPhrase(text)});
    (*category)->Set(single->id, PhrasePtr(single, &single->phrase));
}

void LocalizationManager::AddTextPhrases(std::string_view idCategory, std::span<const std::string_view> languages,
                                         std::span<const std::string_view> ids, std::span<const std::string_view> texts)
{
    const size_t rows = ids.size();
    // A table whose text count does not fit is dropped whole. Two languages with three ids need
    // six texts, and row 2 of the second language is texts[1 * 3 + 2], the last one.
    if (rows == 0 || texts.size() != languages.size() * rows)
        return;
    std::vector<Category*> targets;
    targets.reserve(languages.size());
    size_t bytes = 0;
    for (std::string_view id : ids)
        bytes += id.size();
    for (size_t l = 0; l < languages.size(); ++l) {
        auto* language = m_languageList.Find(languages[l]);
        auto* category = language ? (*language)->m_categoryList.Find(idCategory) : nullptr;
        // A null is kept for a skipped language so that targets stays parallel to languages.
        targets.push_back(category ? category->get() : nullptr);
        if (category)
            for (size_t r = 0; r < rows; ++r)
                bytes += texts[l * rows + r].size();
    }

    // Every id and text end to end in one string reserved up front, so the
    // views taken below stay valid; line breaks are rewritten in place.
    auto block = std::make_shared<PhraseBlock>();
    // The sum counts the texts before rewriting, which can only shorten them, so the appends never
    // outgrow it.
    block->text.reserve(bytes);
    // Returns offset and length rather than a view. After a rewrite the string shrinks to the new
    // length, so the next piece follows directly.
    auto append = [&](std::string_view piece, bool rewrite) {
        const size_t start = block->text.size();
        block->text.append(piece);
        if (rewrite)
            block->text.resize(start + LocalizationPhrase::RewriteLineBreaks(block->text.data() + start, piece.size()));
        return std::pair<size_t, size_t>{start, block->text.size() - start};
    };
    std::vector<std::pair<size_t, size_t>> spans;
    spans.reserve(rows * (languages.size() + 1));
    for (std::string_view id : ids)
        spans.push_back(append(id, false));
    size_t phrases = 0;
    for (size_t l = 0; l < languages.size(); ++l) {
        if (!targets[l])
            continue;
        for (size_t r = 0; r < rows; ++r)
            spans.push_back(append(texts[l * rows + r], true));
        phrases += rows;
    }
    auto view = [&](const std::pair<size_t, size_t>& span) {
        return std::string_view(block->text).substr(span.first, span.second);
    };
    block->phrases.reserve(phrases);
    // The first rows spans are the ids; after them come rows spans for each language present. With
    // three ids, spans 3 to 5 become phrases 0 to 2.
    for (size_t i = rows; i < spans.size(); ++i)
        block->phrases.push_back(LocalizationPhrase::Borrowed(view(spans[i])));

    // The id order is the same in every language: sorted once.
    std::vector<uint32_t> order(rows);
    for (size_t r = 0; r < rows; ++r)
        order[r] = static_cast<uint32_t>(r);
    // Sorts row numbers, not texts: ids b, a, c give {1, 0, 2}.
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return view(spans[a]) < view(spans[b]); });
    // Sorting puts equal ids side by side, so comparing neighbours finds any repeat.
    bool repeated = false;
    for (size_t i = 1; i < rows && !repeated; ++i)
        repeated = view(spans[order[i - 1]]) == view(spans[order[i]]);

    size_t next = 0;
    for (size_t l = 0; l < languages.size(); ++l) {
        Category* category = targets[l];
        if (!category)
            continue;
        // Advances only for languages present, because the block holds no phrases for skipped
        // ones.
        const LocalizationPhrase* first = &block->phrases[next];
        next += rows;
        if (repeated || !category->m_entries.empty()) {
            // The general path keeps every rule of Set (replacing in place).
            for (size_t r = 0; r < rows; ++r)
                category->Set(view(spans[r]), PhrasePtr(block, first + r));
            continue;
        }
        category->m_entries.reserve(rows);
        for (size_t r = 0; r < rows; ++r)
            category->m_entries.push_back(Category::Entry{view(spans[r]), PhrasePtr(block, first + r)});
        // The category was empty and no id repeats, so entry positions equal row numbers and the
        // shared order serves directly as the index.
        category->m_byId = order;
    }
}

// An unknown name falls back to the default language. If that is absent too, the current language
// becomes null and GetPhrase returns null until one is set.
void LocalizationManager::SetLanguage(std::string_view languageName)
{
    const auto* language = m_languageList.Find(languageName);
    if (!language)
        language = m_languageList.Find(LANGUAGE_DEFAULT);
    m_currentLanguage = language ? *language : nullptr;
    OnLanguageChanged.Raise();
}

// The view borrows the current language's name, so copy it to keep it past a Clear or a change of
// language.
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

// The caller shares the live object, not a snapshot, so later additions to the language show
// through it.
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
    // Tested before the lookup, so a phrase stored under this very id cannot be reached here.
    // GetPhrase_Language has no such case and looks the id up literally.
    if (idPhrase == PHRASE_ID_RANDOM)
        return GetRandomPhrase(idCategory);
    const auto* category = m_currentLanguage->FindCategory(idCategory);
    if (!category)
        return nullptr;
    const PhrasePtr* phrase = category->Find(idPhrase);
    return phrase ? *phrase : nullptr;
}

LocalizationManager::PhrasePtr LocalizationManager::GetRandomPhrase(std::string_view idCategory) const
{
    if (idCategory.empty() || !m_currentLanguage)
        return nullptr;
    const auto* category = m_currentLanguage->FindCategory(idCategory);
    // PhraseAt checks no bounds and an empty category has no index to draw, so this returns before
    // the generator is used.
    if (!category || category->Empty())
        return nullptr;
    // The game's one generator, so a seeded run draws the same tip.
    int index = Random::Range(0, static_cast<int>(category->Size()));
    return category->PhraseAt(static_cast<size_t>(index));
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
    const PhrasePtr* phrase = category->Find(idPhrase);
    return phrase ? *phrase : nullptr;
}

std::string LocalizationManager::GetText(std::string_view idCategory, std::string_view idPhrase) const
{
    // The pointer keeps the phrase alive while its text is copied. An empty category asked for a
    // random phrase also ends up reported as missing.
    if (PhrasePtr phrase = GetPhrase(idCategory, idPhrase))
        return std::string(phrase->Text());
    ReportMissing(idCategory, idPhrase);
    return std::string(MISSING_TEXT);
}

void LocalizationManager::ReportMissing(std::string_view idCategory, std::string_view idPhrase) const
{
    std::string key = StrCat(Language(), '/', idCategory, '/', idPhrase);
    // The insert succeeds only the first time a key such as "English/Menu/Start" is seen, which
    // limits the log to one line.
    if (m_loggedMissing.insert(key).second)
        Log::Error("missing phrase \"", idPhrase, "\" in category \"", idCategory, "\" of language ", Language());
}

} // namespace zib
