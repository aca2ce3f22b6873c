/*
 * Checks Text through the layout it computes: lines, glyph runs, colours, font size and preferred
 * sizes. Most tests set a property and read layout() straight back, so the result has to follow
 * the latest properties without a frame in between; app.Step() is called where a fitter or a
 * layout group has to resize a rectangle first. Widths are mostly compared with each other or with
 * the rectangle, which keeps exact font metrics out of the tests. The UI language outlives a
 * single Text, so the language test changes it through a scope object.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "UiTestScene.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"

using namespace engine;

namespace {

class TextTest : public uitest::UiScene {
protected:
    // The base class is constructed first, so the application already exists when this canvas is
    // made.
    GameObject* canvas = MakeCanvas("Canvas");

    // The size of 30 is relied on elsewhere: the shrink test expects it back, and the language
    // test repeats it in its TextStyle.
    Text* MakeText(const std::string& name, GameObject* parent, const std::string& s, Vector2 size = {300, 100})
    {
        auto* t = Node(name, parent, {}, size)->AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(30);
        return t;
    }
};

} // namespace

TEST_F(TextTest, FitterSizesATextToItsString)
{
    Text* t = MakeText("Score", canvas, "12");
    t->gameObject()->AddComponent<ContentSizeFitter>()->SetHorizontalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    app.Step();
    float two = Rt(t->gameObject())->width();
    EXPECT_GT(two, 10.0f);
    EXPECT_NEAR(two, t->preferredWidth(), 1e-4f);
    t->SetText("123456");
    app.Step();
    EXPECT_NEAR(Rt(t->gameObject())->width(), t->preferredWidth(), 1e-4f);
    // Three times as many digits; asking for 2.5 times the width leaves room for digits of
    // different widths.
    EXPECT_GT(Rt(t->gameObject())->width(), two * 2.5f);
}

TEST_F(TextTest, WrapsAtTheRectangleAndBreaksAtLineFeeds)
{
    Text* t = MakeText("Tip", canvas, "the quick brown fox jumps over the lazy dog again and again", {200, 100});
    const size_t wrapped = t->layout().lines.size();
    EXPECT_GT(wrapped, 2u);
    for (const TextLine& line : t->layout().lines)
        EXPECT_LE(line.width, 200.0f + 1e-3f);
    // Kept by value, since the overflow change below alters what preferredHeight() returns.
    float wrappedHeight = t->preferredHeight();
    // From here the rectangle no longer breaks lines, but a line feed in the string still does.
    t->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    EXPECT_EQ(t->layout().lines.size(), 1u);
    EXPECT_LT(t->preferredHeight(), wrappedHeight);
    t->SetText("Special Power\nJump");
    EXPECT_EQ(t->layout().lines.size(), 2u);
    EXPECT_EQ(t->PlainText(), "Special Power\nJump");
}

TEST_F(TextTest, AOneLineTextShrinksToItsRectangleDownToItsFloor)
{
    Text* t = MakeText("Tab", canvas, "Personnages", {100, 40});
    t->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    // Measured before shrinking is turned on. It has to exceed the rectangle's 100, or there would
    // be nothing to shrink.
    const float natural = t->layout().width;
    ASSERT_GT(natural, 100.0f);
    t->SetShrinkToFit(10);
    EXPECT_LE(t->layout().width, 100.0f);
    EXPECT_LT(t->layout().fontSize, 30.0f);
    EXPECT_GE(t->layout().fontSize, 10.0f);
    // Shrinking shows in the layout's font size; the size that was set stays as it is.
    EXPECT_EQ(t->fontSize(), 30);
    EXPECT_FLOAT_EQ(t->preferredWidth(), natural) << "the preferred width is the one of the set size";
    // Never below the floor, and never larger than the set size; a text that fits keeps its size.
    t->SetShrinkToFit(28);
    EXPECT_FLOAT_EQ(t->layout().fontSize, 28.0f);
    t->SetText("Map");
    EXPECT_FLOAT_EQ(t->layout().fontSize, 30.0f);
    // A rectangle of no width, a wrapping text and a copy.
    t->SetText("Personnages");
    t->SetShrinkToFit(10);
    Text copy(*t);
    EXPECT_EQ(copy.minFontSize(), 10);
    // Shrinking needs a text that does not wrap and a rectangle with some width. Take either away
    // and the layout is back at 30, although the floor of 10 is still set.
    t->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    EXPECT_FLOAT_EQ(t->layout().fontSize, 30.0f);
    t->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    Rt(t->gameObject())->SetSizeDelta({0, 40});
    EXPECT_FLOAT_EQ(t->layout().fontSize, 30.0f);
}

TEST_F(TextTest, ColourMarkupColoursRunsAndAnUnknownColourIsIgnored)
{
    Text* word = MakeText("Word", canvas, "<color=#FFD800>CA</color>T");
    word->SetColor(Color::white());
    const TextLayoutResult& r = word->layout();
    ASSERT_GE(r.runs.size(), 2u);
    EXPECT_EQ(r.runs.front().color, Color::FromBytes(255, 216, 0));
    EXPECT_EQ(r.runs.back().color, Color::white());
    EXPECT_EQ(word->PlainText(), "CAT");

    // The colour name is misspelt on purpose: the tag must still vanish from the plain text, while
    // its run falls back to the text's own colour.
    Text* level = MakeText("Level", canvas, "<color=whilte>Lv.</color>12");
    level->SetColor(Color::red());
    EXPECT_EQ(level->PlainText(), "Lv.12");
    for (const GlyphRun& run : level->layout().runs)
        EXPECT_EQ(run.color, Color::red());
    EXPECT_FALSE(level->missingGlyph());
    // A colour change alone is seen by the next layout read.
    level->SetColor(Color::green());
    EXPECT_EQ(level->layout().runs.front().color, Color::green());
}

TEST_F(TextTest, AlignmentPlacesLinesInTheBox)
{
    Text* t = MakeText("Title", canvas, "OK", {400, 100});
    // Copied at once, because the next alignment change moves the line.
    float left = t->layout().lines.at(0).x;
    t->SetAlignment(TextAnchor::MiddleCenter);
    float centred = t->layout().lines.at(0).x;
    t->SetAlignment(TextAnchor::MiddleRight);
    float right = t->layout().lines.at(0).x;
    EXPECT_NEAR(left, 0.0f, 1e-3f);
    EXPECT_NEAR(centred, (400.0f - t->layout().lines[0].width) * 0.5f, 1e-3f);
    EXPECT_NEAR(right, 400.0f - t->layout().lines[0].width, 1e-3f);
}

TEST_F(TextTest, ColumnOfTextsTakesTheirWrappedHeights)
{
    // Starts only 10 high, so the final height has to come from the fitter.
    GameObject* column = Node("Column", canvas, {}, {200, 10});
    auto* v = column->AddComponent<VerticalLayoutGroup>();
    // The group sets both sides of its children. Width has to be settled before height, since the
    // number of wrapped lines, and so the preferred height, depends on the 200 units given.
    v->SetChildControlSize(true, true);
    v->SetChildForceExpand(true, false);
    column->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Text* shortText = MakeText("Short", column, "Hi");
    Text* longText = MakeText("Long", column, "a description long enough to need three or more lines here");
    app.Step();
    EXPECT_EQ(Rt(longText->gameObject())->width(), 200.0f);
    EXPECT_NEAR(Rt(longText->gameObject())->height(), longText->preferredHeight(), 1e-3f);
    // Three lines or more against one; 2.5 leaves some slack.
    EXPECT_GT(Rt(longText->gameObject())->height(), 2.5f * Rt(shortText->gameObject())->height());
    // No spacing or padding is set, so the column is exactly as high as its two texts.
    EXPECT_NEAR(Rt(column)->height(), Rt(shortText->gameObject())->height() + Rt(longText->gameObject())->height(),
                1e-3f);
}

namespace {

// Regional forms of one character are separate glyphs in a font, so comparing ids shows which
// language shaped the text, whatever the positions are.
std::vector<uint32_t> GlyphIds(const TextLayoutResult& r)
{
    std::vector<uint32_t> ids;
    for (const PositionedGlyph& g : r.glyphs)
        ids.push_back(g.glyphId);
    return ids;
}

// Puts the UI language back for the tests that follow.
struct UiLanguageScope {
    // The initialiser runs before the body, so the old tag is stored before the new one replaces
    // it.
    explicit UiLanguageScope(std::string_view tag) : previous(Text::uiLanguage()) { Text::SetUiLanguage(tag); }
    ~UiLanguageScope() { Text::SetUiLanguage(previous); }
    // A string of its own rather than a view, so it stays valid after the setting has changed.
    std::string previous;
};

} // namespace

// A language list under English shows each language's name in its own forms.
TEST_F(TextTest, ATextIsShapedInItsOwnLanguageOverTheUiLanguage)
{
    UiLanguageScope english("en");
    for (auto [name, tag] : {std::pair<const char*, const char*>{"日本語", "ja"}, {"繁體中文", "zh-Hant"}}) {
        SCOPED_TRACE(tag);
        Text* t = MakeText(name, canvas, name);
        // The baseline: no language set on the text itself, just the English UI around it.
        const std::vector<uint32_t> guessed = GlyphIds(t->layout());
        t->SetLanguage(tag);
        EXPECT_EQ(t->shapingLanguage(), tag);
        const std::vector<uint32_t> own = GlyphIds(t->layout());
        EXPECT_NE(own, guessed) << "the regional forms differ from the Simplified guess";
        TextStyle style;
        // Matches the size from MakeText, so both layouts are made from the same settings.
        style.fontSize = 30;
        style.language = tag;
        EXPECT_EQ(own, GlyphIds(TextLayout::Shared().Layout(name, style)));
        // Its own language survives a copy; cleared, it follows the UI language again.
        Text* copy = Instantiate(t->gameObject(), canvas->transform())->GetComponent<Text>();
        EXPECT_EQ(GlyphIds(copy->layout()), own);
        t->SetLanguage("");
        EXPECT_EQ(GlyphIds(t->layout()), guessed);
    }
}
