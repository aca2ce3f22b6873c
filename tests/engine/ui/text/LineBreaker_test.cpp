/*
 * Checks where text may be broken into lines and that results are cached by paragraph. The first
 * test cuts each sample at the offsets `Breaks` returns and compares the pieces; the second
 * repeats a call and watches the cache count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text/LineBreaker.hpp"

using engine::LineBreaker;

// Where a line may begin, as the text before each break: "a |b" is one break
// after the space.
TEST(LineBreaker, OpportunitiesFollowTheUnicodeRulesAndTheCjkPunctuationRules)
{
    struct {
        const char* text;
        std::vector<std::string> lines;
        const char* why;
    } const cases[] = {
        {"ab", {"ab"}, "inside a word"},
        {"a b", {"a ", "b"}, "after a space, never before it"},
        {"a   b", {"a   ", "b"}, "spaces hang together"},
        {"a\tb", {"a\t", "b"}, "after a tab"},
        {"\u3000a", {"\u3000", "a"}, "after an ideographic space"},
        {"a\u200Bb", {"a\u200B", "b"}, "after a zero-width space"},
        {"well-known", {"well-", "known"}, "after a hyphen"},
        {"1,000%", {"1,000%"}, "inside a number"},
        {"点击", {"点", "击"}, "between Han"},
        {"タイ", {"タ", "イ"}, "between kana"},
        {"タッ", {"タッ"}, "never before a small kana"},
        {"화면", {"화", "면"}, "between Hangul syllables"},
        {"a点", {"a", "点"}, "Latin then Han"},
        {"点。点", {"点。", "点"}, "never before closing punctuation"},
        {"成！点", {"成！", "点"}, "never before a fullwidth exclamation mark"},
        {"点「点", {"点", "「点"}, "never after opening punctuation"},
        {"点々", {"点々"}, "never before an iteration mark"},
        {"เริ่มเกม", {"เริ่ม", "เกม"}, "between Thai words, from the dictionary"},
        {"กา", {"กา"}, "never inside a Thai syllable"},
        {"क\u093F", {"क\u093F"}, "before a Devanagari vowel sign"},
        {"खेल शुरू", {"खेल ", "शुरू"}, "Devanagari breaks at spaces"},
        {"e\u0301e", {"e\u0301e"}, "before a combining accent"},
        {"\u200D点", {"\u200D点"}, "after a joiner"},
        {"点\uFE0F", {"点\uFE0F"}, "before a variation selector"},
    };
    // One breaker serves all rows, so results kept from one text must not affect another.
    LineBreaker breaker;
    for (const auto& c : cases) {
        const std::string text = c.text;
        std::vector<std::string> lines;
        // Offsets count UTF-8 bytes, not characters: the break between two Han characters falls at
        // 3.
        uint32_t from = 0;
        for (uint32_t at : breaker.Breaks(text)) {
            lines.push_back(text.substr(from, at - from));
            from = at;
        }
        // The end of the text is not reported as a break, so the last piece is added here. A text
        // with no break comes out as one whole piece.
        lines.push_back(text.substr(from));
        EXPECT_EQ(lines, c.lines) << c.why;
    }
}

TEST(LineBreaker, AParagraphSeenBeforeIsALookup)
{
    LineBreaker breaker;
    // Held as a separate vector, so it can be compared with the result of the later call.
    const std::vector<uint32_t> first = breaker.Breaks("แตะหน้าจอเพื่อเริ่มเกม");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(breaker.CachedParagraphCount(), 1u);
    EXPECT_EQ(breaker.Breaks("แตะหน้าจอเพื่อเริ่มเกม"), first);
    // Still one entry, so the repeated text was found in the cache and not added again.
    EXPECT_EQ(breaker.CachedParagraphCount(), 1u);
    EXPECT_TRUE(breaker.Breaks("").empty());
    breaker.Clear();
    EXPECT_EQ(breaker.CachedParagraphCount(), 0u);
}
