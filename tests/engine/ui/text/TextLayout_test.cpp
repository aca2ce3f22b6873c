/*
 * Checks the whole path from a UTF-8 string and a TextStyle to placed glyphs: font choice,
 * shaping, line breaking, alignment, colour runs and caching. Most tests lay out a short text
 * through the shared TextLayout and compare the result with a second layout that differs in one
 * setting, so few expectations depend on actual font metrics. Lines and glyph clusters are given
 * as byte offsets into the source string, tags included, and many checks rely on that. The shared
 * layout keeps its cache from test to test, so cache checks compare counts instead of expecting
 * fixed ones.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "Phrases.hpp"
#include "engine/ui/text/FontLibrary.hpp"
#include "engine/ui/text/TextLayout.hpp"
#include "engine/ui/text/Utf8.hpp"

using namespace engine;

namespace {

// Leaves every other field at its default, so wrapping, box and alignment are set by the test that
// needs them.
TextStyle StyleFor(std::string_view language, float size = 32.0f)
{
    TextStyle style;
    style.fontSize = size;
    style.language = std::string(language);
    return style;
}

// Decode moves the index past one character by itself, so the loop header only counts.
std::size_t CodePoints(std::string_view text)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n)
        Utf8::Decode(text, i);
    return n;
}

// Glyphs shaped together carry the same cluster offset, so the number of distinct offsets is the
// number of clusters.
std::size_t Clusters(const TextLayoutResult& r)
{
    std::set<uint32_t> clusters;
    for (const PositionedGlyph& g : r.glyphs)
        clusters.insert(g.cluster);
    return clusters.size();
}

// A run no font could serve has face -1, which must not be used as an index into the library.
std::string FaceNameOf(const TextLayoutResult& r, std::size_t runIndex)
{
    const int face = r.runs[runIndex].face;
    return face < 0 ? std::string("(none)") : FontLibrary::Shared().Face(face).Name();
}

// The faces the runs of a layout use, by name.
std::set<std::string> FacesUsed(const TextLayoutResult& r)
{
    std::set<std::string> names;
    for (std::size_t i = 0; i < r.runs.size(); ++i)
        names.insert(FaceNameOf(r, i));
    return names;
}

// True if some glyph's cluster begins at this byte. An offset in the middle of a character or of a
// shaped cluster matches no glyph.
bool IsClusterStart(const TextLayoutResult& r, uint32_t offset)
{
    for (const PositionedGlyph& g : r.glyphs) {
        if (g.cluster == offset)
            return true;
    }
    return false;
}

} // namespace

class TextLayoutTest : public ::testing::Test {
protected:
    // One instance for all tests; results must not depend on what an earlier test left in its
    // cache.
    TextLayout& layout = TextLayout::Shared();
};

TEST_F(TextLayoutTest, EveryGameLanguageMeasuresWithRealGlyphsAndWraps)
{
    ASSERT_EQ(FontLibrary::Shared().RegularFaceCount(), 4) << "the Noto fonts are needed for this test";
    for (const testing_text::Phrase& phrase : testing_text::kPhrases) {
        SCOPED_TRACE(phrase.name);
        TextStyle style = StyleFor(phrase.language);
        const TextLayoutResult one = layout.Layout(phrase.text, style);
        EXPECT_FALSE(one.missingGlyph);
        EXPECT_EQ(one.missingGlyphCount, 0);
        EXPECT_GT(one.width, 0.0f);
        EXPECT_GT(one.height, 0.0f);
        ASSERT_EQ(one.lines.size(), 1u);
        EXPECT_EQ(one.lines[0].begin, 0u);
        EXPECT_EQ(one.lines[0].end, phrase.text.size());

        style.wrap = true;
        // With a third of the natural width, two lines cannot hold the phrase, so at least three
        // are expected.
        style.boxWidth = one.width / 3.0f;
        const TextLayoutResult narrow = layout.Layout(phrase.text, style);
        EXPECT_GE(narrow.lines.size(), 3u);
        EXPECT_EQ(narrow.missingGlyphCount, 0);
        EXPECT_GT(narrow.height, one.height);
        // Carries the end of one line to the start of the next. With no line feeds in a phrase, a
        // gap or an overlap would mean lost or repeated text.
        uint32_t expectedBegin = 0;
        for (const TextLine& line : narrow.lines) {
            // The lines tile the text, each fits, and none starts inside a cluster.
            EXPECT_EQ(line.begin, expectedBegin);
            // The small allowance absorbs float rounding when advances are summed.
            EXPECT_LE(line.width, style.boxWidth + 0.01f);
            EXPECT_TRUE(IsClusterStart(narrow, line.begin)) << line.begin;
            expectedBegin = line.end;
        }
        EXPECT_EQ(expectedBegin, phrase.text.size());
    }
}

TEST_F(TextLayoutTest, EachScriptGoesToItsFontOfTheChain)
{
    const struct {
        std::string_view text;
        std::string_view language;
        const char* face;
    } cases[] = {
        {"Stage clear", "en", "Noto Sans Regular"},
        {"Bölüm tamamlandı", "tr", "Noto Sans Regular"},
        {"Hoàn thành màn chơi", "vi", "Noto Sans Regular"},
        {"Уровень пройден", "ru", "Noto Sans Regular"},
        {"ด่านสำเร็จ", "th", "Noto Sans Thai Regular"},
        {"स्तर पूरा हुआ", "hi", "Noto Sans Devanagari Regular"},
        {"스테이지 클리어", "ko", "Noto Sans CJK"},
        {"ステージクリア", "ja", "Noto Sans CJK"},
        {"阶段", "", "Noto Sans CJK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayoutResult r = layout.Layout(c.text, StyleFor(c.language));
        EXPECT_EQ(r.missingGlyphCount, 0);
        const std::set<std::string> faces = FacesUsed(r);
        // The Hindi and Korean samples contain spaces, which must stay in the face of the script
        // around them. A space taken from the Latin face would make this two.
        ASSERT_EQ(faces.size(), 1u);
        // Prefix match: the CJK rows give only the start of the name, so any face of that family
        // passes.
        EXPECT_EQ(faces.begin()->rfind(c.face, 0), 0u) << *faces.begin();
    }

    // One line of mixed scripts: the stage label as the HUD writes it.
    const TextLayoutResult mixed = layout.Layout("阶段 3 ด่าน स्तर Stage", StyleFor("en"));
    EXPECT_EQ(mixed.missingGlyphCount, 0);
    // One face each for Han, Thai, Devanagari, and Latin with the digit.
    EXPECT_EQ(FacesUsed(mixed).size(), 4u);
}

TEST_F(TextLayoutTest, ThaiAndDevanagariAreShapedIntoClusters)
{
    for (std::string_view text : {std::string_view("เริ่มเกมเพื่อเล่น"), std::string_view("स्क्रीन पर टैप करें")}) {
        SCOPED_TRACE(text);
        // No language is given, so the shaping here has to follow from the characters alone.
        const TextLayoutResult r = layout.Layout(text, StyleFor(""));
        EXPECT_EQ(r.missingGlyphCount, 0);
        // Marks and conjuncts join their base: fewer clusters than characters.
        EXPECT_LT(Clusters(r), CodePoints(text));
    }
}

TEST_F(TextLayoutTest, HanTakesRegionalFormsFromTheLanguage)
{
    // 直 differs between Japanese and Chinese typography; the CJK face holds both.
    const TextLayoutResult ja = layout.Layout("直", StyleFor("ja"));
    const TextLayoutResult zhHans = layout.Layout("直", StyleFor("zh-Hans"));
    // The kana comes after the Han character, so the guess has to look past the first character
    // before choosing its form.
    const TextLayoutResult guessedJa = layout.Layout("直す", StyleFor(""));
    ASSERT_EQ(ja.glyphs.size(), 1u);
    ASSERT_EQ(zhHans.glyphs.size(), 1u);
    EXPECT_NE(ja.glyphs[0].glyphId, zhHans.glyphs[0].glyphId);
    // With no language, kana in the text means Japanese.
    EXPECT_EQ(guessedJa.glyphs[0].glyphId, ja.glyphs[0].glyphId);
}

TEST_F(TextLayoutTest, LineFeedsBreakLines)
{
    // Each range is the begin and end byte of a line, without its line break. CR LF is one break:
    // in "one\r\ntwo" the second line starts at 5. A trailing break opens an empty last line,
    // while empty text has no lines at all. In the tagged case the opening tag takes bytes 0 to
    // 10, "one" ends at 14, and the second line starts at 15 with the closing tag.
    const struct {
        std::string_view text;
        std::vector<std::pair<uint32_t, uint32_t>> ranges;
    } cases[] = {
        {"", {}},
        {"one", {{0, 3}}},
        {"one\ntwo", {{0, 3}, {4, 7}}},
        {"one\r\ntwo", {{0, 3}, {5, 8}}},
        {"one\rtwo", {{0, 3}, {4, 7}}},
        {"one\n", {{0, 3}, {4, 4}}},
        {"\n\n", {{0, 0}, {1, 1}, {2, 2}}},
        {"<color=red>one\n</color>two", {{0, 14}, {15, 26}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayoutResult r = layout.Layout(c.text, StyleFor("en"));
        ASSERT_EQ(r.lines.size(), c.ranges.size());
        for (std::size_t i = 0; i < r.lines.size(); ++i) {
            EXPECT_EQ(r.lines[i].begin, c.ranges[i].first) << i;
            EXPECT_EQ(r.lines[i].end, c.ranges[i].second) << i;
            if (i > 0) {
                EXPECT_GT(r.lines[i].top, r.lines[i - 1].top);
            }
        }
    }
    // An empty line keeps the pitch of a full one.
    const TextLayoutResult r = layout.Layout("a\n\nb", StyleFor("en"));
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_FLOAT_EQ(r.lines[2].top - r.lines[1].top, r.lines[1].top - r.lines[0].top);
    // The height runs to the bottom of the last line, with no extra spacing below it.
    EXPECT_FLOAT_EQ(r.height, r.lines[2].top + r.lines[2].ascent + r.lines[2].descent);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox)
{
    const struct {
        TextAlignment alignment;
        float kx;
        float ky;
    } cases[] = {
        {TextAlignment::UpperLeft, 0.0f, 0.0f},    {TextAlignment::UpperCenter, 0.5f, 0.0f},
        {TextAlignment::UpperRight, 1.0f, 0.0f},   {TextAlignment::MiddleLeft, 0.0f, 0.5f},
        {TextAlignment::MiddleCenter, 0.5f, 0.5f}, {TextAlignment::MiddleRight, 1.0f, 0.5f},
        {TextAlignment::LowerLeft, 0.0f, 1.0f},    {TextAlignment::LowerCenter, 0.5f, 1.0f},
        {TextAlignment::LowerRight, 1.0f, 1.0f},
    };
    // Laid out without a box, this is the reference the aligned results are measured against.
    const TextLayoutResult natural = layout.Layout("Stage clear\nTap", StyleFor("en"));
    ASSERT_EQ(natural.lines.size(), 2u);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        TextStyle style = StyleFor("en");
        style.alignment = c.alignment;
        style.boxWidth = 400.0f;
        style.boxHeight = 200.0f;
        const TextLayoutResult r = layout.Layout("Stage clear\nTap", style);
        // The text moves down as one block, so both lines share this shift, while the horizontal
        // shift is worked out per line.
        const float dy = (200.0f - natural.height) * c.ky;
        // Alignment moves the text but must not change its measured size: width and height
        // describe the text, not the box.
        EXPECT_FLOAT_EQ(r.width, natural.width);
        EXPECT_FLOAT_EQ(r.height, natural.height);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_FLOAT_EQ(r.lines[i].x, (400.0f - natural.lines[i].width) * c.kx);
            EXPECT_FLOAT_EQ(r.lines[i].top, natural.lines[i].top + dy);
        }
        // Glyphs move with their lines.
        EXPECT_FLOAT_EQ(r.glyphs[0].x - natural.glyphs[0].x, r.lines[0].x);
        EXPECT_FLOAT_EQ(r.glyphs[0].y - natural.glyphs[0].y, dy);
        // The last glyph belongs to the second line, so it checks that line's own shift.
        EXPECT_FLOAT_EQ(r.glyphs.back().x - natural.glyphs.back().x, r.lines[1].x);
    }
    // Without a box, centred lines centre on the widest.
    TextStyle centred = StyleFor("en");
    centred.alignment = TextAlignment::UpperCenter;
    const TextLayoutResult c = layout.Layout("Stage clear\nTap", centred);
    // The first line is the widest and so has no free space to share.
    EXPECT_FLOAT_EQ(c.lines[0].x, 0.0f);
    EXPECT_FLOAT_EQ(c.lines[1].x, (c.width - c.lines[1].width) * 0.5f);
}

TEST_F(TextLayoutTest, WrappingHangsSpacesAndSplitsOverlongWords)
{
    TextStyle style = StyleFor("en");
    // Measured before wrapping is turned on, to get the exact width of one word.
    const float word = layout.Layout("Stage", style).width;
    style.wrap = true;
    style.boxWidth = word;
    // An exact fit keeps the word on its line; the space after it hangs.
    const TextLayoutResult r = layout.Layout("Stage Stage", style);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_FLOAT_EQ(r.lines[0].width, word);
    // The line owns its trailing space, so it ends at byte 6 although its width covers only the
    // five letters. The next line then starts on a letter.
    EXPECT_EQ(r.lines[0].end, 6u);
    EXPECT_EQ(r.lines[1].begin, 6u);

    // A word wider than the line breaks between clusters, never inside one.
    style.boxWidth = word / 2.0f;
    const TextLayoutResult split = layout.Layout("Stage", style);
    EXPECT_GE(split.lines.size(), 2u);
    for (const TextLine& line : split.lines)
        EXPECT_LE(line.width, style.boxWidth + 0.01f);

    // A line too narrow for any cluster still takes one per line.
    style.boxWidth = 1.0f;
    const std::string_view hindi = "स्क्रीन";
    const TextLayoutResult tiny = layout.Layout(hindi, style);
    EXPECT_EQ(tiny.lines.size(), Clusters(tiny));
    for (const TextLine& line : tiny.lines)
        EXPECT_TRUE(IsClusterStart(tiny, line.begin));

    // Wrap off, or no width: one line however long.
    style.wrap = false;
    EXPECT_EQ(layout.Layout("Stage Stage Stage", style).lines.size(), 1u);
    style.wrap = true;
    // A box width of zero means no limit, so wrap alone does not break anything.
    style.boxWidth = 0.0f;
    EXPECT_EQ(layout.Layout("Stage Stage Stage", style).lines.size(), 1u);
}

TEST_F(TextLayoutTest, RichTextColoursRunsAndClustersIndexTheSource)
{
    TextStyle style = StyleFor("en");
    style.color = Color::black();
    const std::string text = "<color=red>Tap</color> to <color=#00FF00>start</color>";
    const TextLayoutResult r = layout.Layout(text, style);
    // A run ends where the colour changes: "Tap", " to " and "start".
    ASSERT_EQ(r.runs.size(), 3u);
    EXPECT_EQ(r.runs[0].color, Color::red());
    EXPECT_EQ(r.runs[0].glyphCount, 3u);
    EXPECT_EQ(r.runs[1].color, Color::black());
    EXPECT_EQ(r.runs[2].color, Color::green());
    // The opening tag is 11 bytes long, so the first visible letter sits at source offset 11, not
    // 0.
    EXPECT_EQ(r.glyphs[0].cluster, 11u);
    EXPECT_EQ(text.substr(r.glyphs[r.runs[2].firstGlyph].cluster, 5), "start");
    // Tags take no room.
    EXPECT_FLOAT_EQ(r.width, layout.Layout("Tap to start", style).width);

    style.richText = false;
    const TextLayoutResult raw = layout.Layout(text, style);
    // With tags read as plain characters, one colour and one face cover the whole string.
    EXPECT_EQ(raw.runs.size(), 1u);
    EXPECT_GT(raw.width, r.width);
}

TEST_F(TextLayoutTest, MissingGlyphsAreCountedNotHidden)
{
    // Egyptian hieroglyphs are in none of the game's fonts.
    const TextLayoutResult r = layout.Layout("A\U00013000B\U00013001", StyleFor("en"));
    EXPECT_TRUE(r.missingGlyph);
    EXPECT_EQ(r.missingGlyphCount, 2);
    // A missing glyph still takes up width, so the gap can be seen in the line.
    EXPECT_GT(r.width, layout.Layout("AB", StyleFor("en")).width);
    // Invisible format characters are not missing glyphs.
    EXPECT_EQ(layout.Layout("a\u200Bb\u200Dc\uFEFF", StyleFor("en")).missingGlyphCount, 0);
}

TEST_F(TextLayoutTest, OutsideInputIsBounded)
{
    // Longer than the cap, with a multi-byte character across the cut.
    std::string longText(TextLayout::kMaxTextBytes - 1, 'a');
    longText += "点点点";
    const TextLayoutResult r = layout.Layout(longText, StyleFor("en", 8.0f));
    EXPECT_TRUE(r.truncated);
    EXPECT_EQ(r.glyphs.size(), TextLayout::kMaxTextBytes - 1);
    EXPECT_EQ(r.missingGlyphCount, 0);

    // Broken UTF-8 reads as replacement characters.
    const TextLayoutResult broken = layout.Layout("a\xFF\xC3(b\xE2\x82", StyleFor("en"));
    EXPECT_EQ(broken.lines.size(), 1u);
    EXPECT_GT(broken.width, 0.0f);

    // Nonsense sizes lay out as nothing rather than as NaN.
    TextStyle bad = StyleFor("en", std::nanf(""));
    bad.lineSpacing = std::nanf("");
    bad.boxWidth = -5.0f;
    bad.wrap = true;
    const TextLayoutResult nothing = layout.Layout("Tap\nTap", bad);
    // NaN compares unequal to everything, so these checks also fail if a NaN gets through.
    EXPECT_EQ(nothing.width, 0.0f);
    EXPECT_EQ(nothing.height, 0.0f);
    // Line feeds still split the text when nothing has a size.
    ASSERT_EQ(nothing.lines.size(), 2u);
}

TEST_F(TextLayoutTest, SizesScaleLinearlyAndRepeatsComeFromTheCache)
{
    const std::string_view text = "Tap the screen to start 阶段 ด่าน";
    const TextLayoutResult small = layout.Layout(text, StyleFor("en", 16.0f));
    // Taken after the first layout has filled the cache, so growth in the second one can only come
    // from shaping again.
    const std::size_t cached = layout.CachedRunCount();
    const TextLayoutResult large = layout.Layout(text, StyleFor("en", 32.0f));
    // One shaping serves every size: no new runs, positions exactly doubled.
    EXPECT_EQ(layout.CachedRunCount(), cached);
    EXPECT_FLOAT_EQ(large.width, small.width * 2.0f);
    EXPECT_FLOAT_EQ(large.height, small.height * 2.0f);
    ASSERT_EQ(large.glyphs.size(), small.glyphs.size());
    for (std::size_t i = 0; i < large.glyphs.size(); ++i) {
        EXPECT_EQ(large.glyphs[i].glyphId, small.glyphs[i].glyphId);
        EXPECT_FLOAT_EQ(large.glyphs[i].x, small.glyphs[i].x * 2.0f);
    }

    // A cold cache gives the same result as a warm one.
    layout.ClearCache();
    TextLayoutResult again;
    // This overload writes into a result the caller owns.
    layout.Layout(text, StyleFor("en", 16.0f), again);
    // The cache was just emptied, so a count above zero shows that this layout shaped the text
    // anew and stored it.
    EXPECT_GT(layout.CachedRunCount(), 0u);
    EXPECT_EQ(again.width, small.width);
    EXPECT_EQ(again.glyphs.size(), small.glyphs.size());
}
