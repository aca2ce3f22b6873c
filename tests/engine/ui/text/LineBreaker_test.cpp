#include <gtest/gtest.h>

#include "engine/ui/text/LineBreaker.hpp"

using engine::LineBreaker;

TEST(LineBreaker, OpportunitiesBetweenTwoCharacters)
{
    struct {
        char32_t before;
        char32_t after;
        bool expected;
        const char* why;
    } const cases[] = {
        {U'a', U'b', false, "inside a word"},
        {U' ', U'b', true, "after a space"},
        {U'a', U' ', false, "spaces hang, no break before them"},
        {U'\t', U'b', true, "after a tab"},
        {0x3000, U'a', true, "after an ideographic space"},
        {0x200B, U'a', true, "after a zero-width space"},
        {U'a', U'-', false, "no hyphen rule"},
        {U'点', U'击', true, "between Han"},
        {U'タ', U'ッ', true, "between kana"},
        {U'화', U'면', true, "between Hangul syllables"},
        {U'a', U'点', true, "Latin then Han"},
        {U'1', U'个', true, "digit then Han"},
        {U'点', U'。', false, "before closing punctuation"},
        {U'成', 0xFF01, false, "before a fullwidth exclamation mark"},
        {U'「', U'点', false, "after opening punctuation"},
        {U'点', U'「', true, "before opening punctuation"},
        {U'ก', U'ข', true, "between Thai consonants"},
        {U'เ', U'ก', false, "after a Thai leading vowel"},
        {U'ก', U'า', false, "before a Thai following vowel"},
        {U'ก', 0x0E33, false, "before sara am"},
        {U'ก', 0x0E48, false, "before a Thai tone mark"},
        {0x0E48, U'ก', true, "after a Thai tone mark"},
        {U'क', 0x093F, false, "before a Devanagari vowel sign"},
        {U'क', U'ख', false, "inside a Devanagari word"},
        {U'e', 0x0301, false, "before a combining accent"},
        {0x200D, U'点', false, "after a joiner"},
        {U'点', 0xFE0F, false, "before a variation selector"},
        {U'a', U'\n', false, "line feeds are hard breaks, not opportunities"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineBreaker::CanBreakBetween(c.before, c.after), c.expected) << c.why;
}
