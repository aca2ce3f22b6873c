#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text/RichText.hpp"

using engine::Color;
using engine::RichText;

namespace {

const Color kBase = Color::white();

// The plain text with each character's colour, one letter per span: base,
// red, green and so on, so an expectation reads as a string.
std::string ColourMap(const RichText& rich)
{
    std::string map(rich.Plain().size(), '?');
    for (const RichText::Span& span : rich.Spans()) {
        char letter = '?';
        if (span.color == kBase)
            letter = 'w';
        else if (span.color == Color::red())
            letter = 'r';
        else if (span.color == Color::green())
            letter = 'g';
        else if (span.color == *Color::Parse("#FFD800"))
            letter = 'y';
        for (uint32_t k = 0; k < span.length; ++k)
            map[span.plainBegin + k] = letter;
    }
    return map;
}

} // namespace

TEST(RichText, ReadsTagsByTheDocumentedRules)
{
    struct {
        const char* source;
        const char* plain;
        const char* colours;
    } const cases[] = {
        {"plain", "plain", "wwwww"},
        {"a<color=red>b<color=#00FF00>c</color>d</color>e", "abcde", "wrgrw"},
        {"<color=#FFD800>WO</color>RD", "WORD", "yyww"},
        {"<COLOR=Red>x</Color>y", "xy", "rw"},
        {"<color=#FF0000FF>x</color>", "x", "r"},
        // A value that names no colour: the tag goes, the colour stays.
        {"<color=whilte>Lv.</color>3", "Lv.3", "wwww"},
        {"<color=red>a<color=nope>b</color>c</color>", "abc", "rrr"},
        {"<color=#12>x</color>", "x", "w"},
        // Open to the end; closing with nothing open.
        {"<color=red>abc", "abc", "rrr"},
        {"a</color>b", "ab", "ww"},
        // Not tags: shown as written.
        {"<color=red abc", "<color=red abc", "wwwwwwwwwwwwww"},
        {"a<b>c", "a<b>c", "wwwww"},
        {"<color=>x", "<color=>x", "wwwwwwwww"},
        {"<color=red x>y", "<color=red x>y", "wwwwwwwwwwwwww"},
        {"1 < 2 > 0", "1 < 2 > 0", "wwwwwwwww"},
        {"<<color=red>x", "<x", "wr"},
        {"<color=#FF000000000000000000000000000>x", "<color=#FF000000000000000000000000000>x",
         "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww"},
        {"", "", ""},
    };
    RichText rich;
    for (const auto& c : cases) {
        rich.Parse(c.source, kBase);
        EXPECT_EQ(rich.Plain(), c.plain) << c.source;
        EXPECT_EQ(ColourMap(rich), c.colours) << c.source;
        EXPECT_EQ(RichText::PlainText(c.source), c.plain) << c.source;
    }
}

TEST(RichText, NestingBeyondTheCapIsIgnoredAndStaysBalanced)
{
    // Red at depth 1, then green deeper than the stack holds: the extra
    // opens are dropped, and their closes must not close the red.
    std::string source = "<color=red>";
    for (int i = 0; i < RichText::kMaxDepth + 4; ++i)
        source += "<color=green>";
    source += "x";
    for (int i = 0; i < RichText::kMaxDepth + 4; ++i)
        source += "</color>";
    source += "r</color>w";
    RichText rich;
    rich.Parse(source, kBase);
    EXPECT_EQ(rich.Plain(), "xrw");
    EXPECT_EQ(ColourMap(rich), "grw");
}

TEST(RichText, OffRichTextKeepsTagsAsText)
{
    RichText rich;
    rich.Parse("<color=red>x</color>", kBase, false);
    EXPECT_EQ(rich.Plain(), "<color=red>x</color>");
    EXPECT_EQ(ColourMap(rich), std::string(20, 'w'));
}

TEST(RichText, PlainOffsetsMapBackToTheSource)
{
    RichText rich;
    const std::string source = "ab<color=red>cd</color>e";
    rich.Parse(source, kBase);
    ASSERT_EQ(rich.Plain(), "abcde");
    const uint32_t expected[] = {0, 1, 13, 14, 23, static_cast<uint32_t>(source.size())};
    for (uint32_t p = 0; p <= 5; ++p)
        EXPECT_EQ(rich.SourceOffset(p), expected[p]) << p;
}
