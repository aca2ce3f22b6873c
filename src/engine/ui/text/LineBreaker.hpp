#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Where a line may wrap inside a paragraph (text without line feeds). The
// opportunities are ICU's line break iterator's: the Unicode line-breaking
// rules for every script, with dictionary breaks between the words of Thai
// (which writes no spaces between words). On top of them the layout keeps the
// CJK punctuation rules: never before closing punctuation (。、」！ ...) nor after
// opening punctuation (「（ ...), so those never start or end a line alone.
// Spaces hang at the end of a line (a break comes after them, never before),
// and no break falls inside a grapheme.
//
// Results are cached by paragraph text: the same paragraph again is a lookup
// that allocates nothing (a widget re-laying out its text). Not thread-safe.
class LineBreaker {
public:
    // The cache is emptied when its texts would pass this many bytes.
    static constexpr std::size_t kMaxCachedBytes = 1024 * 1024;

    LineBreaker();
    ~LineBreaker();
    LineBreaker(const LineBreaker&) = delete;
    LineBreaker& operator=(const LineBreaker&) = delete;

    // Byte offsets into `paragraph` (UTF-8), ascending, each above 0 and below
    // its size, where a new line may begin. The reference is valid until the
    // next call.
    const std::vector<uint32_t>& Breaks(std::string_view paragraph);

    std::size_t CachedParagraphCount() const { return m_cache.size(); }
    void Clear();

    // The CJK punctuation rules: no break between these two characters even
    // where the Unicode rules allow one.
    static bool PunctuationForbids(char32_t before, char32_t after);

    static bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }
    // Marks, joiners and selectors that belong to the character before them.
    static bool IsExtending(char32_t c);
    static bool IsLineFeed(char32_t c) { return c == U'\n' || c == U'\r'; }

private:
    struct Icu;
    void Compute(std::string_view paragraph, std::vector<uint32_t>& out);

    std::unique_ptr<Icu> m_icu;
    std::unordered_map<std::string, std::vector<uint32_t>> m_cache;
    std::size_t m_cachedBytes = 0;
    std::string m_key;
};

} // namespace engine
