#pragma once

namespace engine {

// Where a line may wrap, decided from the two characters either side (no
// dictionary, so it is the same on every machine and costs nothing):
// - after spaces (U+0020, U+3000, tab) and after a zero-width space; the
//   spaces hang at the end of the line and do not count towards its width;
// - between two characters when either is Han, kana, a Hangul syllable or CJK
//   punctuation, except before closing punctuation (。、」！ ...) and after
//   opening punctuation (「（ ...), so those never start or end a line alone;
// - between two Thai characters, which is every grapheme boundary: Thai has no
//   spaces between words and there is no dictionary to find them; the only
//   exceptions keep a leading vowel (เ แ โ ใ ไ) with its consonant and a
//   following vowel (ะ า ำ ๅ) or ๆ with the syllable before it;
// - never before a combining mark, a joiner or a variation selector, nor
//   after a joiner, so no grapheme is split (the layout also never breaks
//   inside a shaped cluster).
// Words in other scripts (Latin, Cyrillic, Devanagari, ...) break only at
// spaces; one that is wider than the line breaks between clusters.
class LineBreaker {
public:
    static bool CanBreakBetween(char32_t before, char32_t after);

    static bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }
    static bool IsIdeographic(char32_t c);
    static bool IsThai(char32_t c) { return c >= 0x0E01 && c <= 0x0E5B; }
    // Marks, joiners and selectors that belong to the character before them.
    static bool IsExtending(char32_t c);
    static bool IsLineFeed(char32_t c) { return c == U'\n' || c == U'\r'; }
};

} // namespace engine
