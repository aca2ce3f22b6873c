#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Color.hpp"
#include "engine/ui/TextAnchor.hpp"
#include "engine/ui/text/RichText.hpp"

namespace engine {

class FontLibrary;
class LineBreaker;
class TextShaper;

// Where the block of lines sits in its box, and where each line sits across
// it: the anchors layout groups use too.
using TextAlignment = TextAnchor;

struct TextStyle {
    // The em size in UI pixels (the canvas's reference units).
    float fontSize = 32.0f;
    TextAlignment alignment = TextAlignment::UpperLeft;
    // With wrap on, lines break to fit boxWidth (when it is above 0).
    bool wrap = false;
    // The box the text is aligned in. 0 means "the text's own size", so a
    // centred line is centred on the widest line.
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
    // Multiplies the distance from one line to the next.
    float lineSpacing = 1.0f;
    Color color = Color::white();
    // With rich text on, <color=...> tags are read (see RichText.hpp).
    bool richText = true;
    // The bold faces of the chain where a script has one.
    bool bold = false;
    // The UI language as a BCP 47 tag ("ko", "ja", "zh-Hans", "zh-Hant", "tr",
    // ...). It picks the regional forms of Han characters and the language
    // rules of the fonts. Empty guesses from the text: kana means Japanese,
    // Hangul Korean, other Han Simplified Chinese.
    std::string language;
};

// One laid-out line. Byte offsets are into the text given to Layout, tags
// included. Consecutive lines tile the text: the line feed that ends a line
// belongs to no line, and markup between two lines belongs to the second.
struct TextLine {
    uint32_t begin = 0;
    uint32_t end = 0;
    // Left edge after alignment, and the width without trailing spaces.
    float x = 0.0f;
    float width = 0.0f;
    // Top of the line box and its baseline, from the top of the layout box.
    float top = 0.0f;
    float baseline = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
};

struct PositionedGlyph {
    uint32_t glyphId = 0;
    // The glyph's origin on its baseline, in UI pixels from the top-left
    // corner of the layout box, y growing downward.
    float x = 0.0f;
    float y = 0.0f;
    // Byte offset, into the text given to Layout, of the first character the
    // glyph shows. Marks and ligatures share the cluster of their base.
    uint32_t cluster = 0;
};

// Consecutive glyphs of one line drawn with one face and one colour.
struct GlyphRun {
    // Index into FontLibrary::Face; -1 when no font file could be loaded.
    int face = -1;
    Color color;
    uint32_t line = 0;
    uint32_t firstGlyph = 0;
    uint32_t glyphCount = 0;
};

struct TextLayoutResult {
    // The text's own extents: the widest line and the height of all lines.
    float width = 0.0f;
    float height = 0.0f;
    float fontSize = 0.0f;
    std::vector<TextLine> lines;
    std::vector<GlyphRun> runs;
    std::vector<PositionedGlyph> glyphs;
    // Glyphs that fell back to the missing-glyph box: no loaded font has them.
    int missingGlyphCount = 0;
    bool missingGlyph = false;
    // The text was longer than TextLayout::kMaxTextBytes; only its start was laid out.
    bool truncated = false;
};

// Lays text out into lines and positioned glyphs with HarfBuzz over the faces of
// a FontLibrary. Positions come from the fonts' own metrics (no hinting), so
// the headless build and the desktop window measure exactly the same sizes.
// Lines wrap where LineBreaker (ICU's line break rules) allows. Shaped runs
// and line breaks are cached: laying out an unchanged text again into the same
// result allocates nothing. Not thread-safe; the UI lays out on the main thread.
class TextLayout {
public:
    // Longer texts are cut at a character boundary before this many bytes.
    static constexpr std::size_t kMaxTextBytes = 16 * 1024;

    explicit TextLayout(const FontLibrary& fonts);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // The process's layout over FontLibrary::Shared().
    static TextLayout& Shared();

    TextLayoutResult Layout(std::string_view utf8, const TextStyle& style);
    // Same, reusing the vectors of out: the way a widget re-lays out its text.
    void Layout(std::string_view utf8, const TextStyle& style, TextLayoutResult& out);

    const FontLibrary& Fonts() const { return m_fonts; }
    // Shaped runs kept in the cache, and a way to empty it and the line break
    // cache (tests, benchmarks).
    std::size_t CachedRunCount() const;
    void ClearCache();

private:
    struct Scratch;

    const FontLibrary& m_fonts;
    std::unique_ptr<TextShaper> m_shaper;
    std::unique_ptr<LineBreaker> m_breaker;
    std::unique_ptr<Scratch> m_scratch;
    RichText m_rich;
};

} // namespace engine
