/*
 * Turns a string with optional colour markup into lines, glyph runs and glyph positions inside a
 * box. TextLayout::Layout parses the markup, decodes the plain text once and hands each stretch
 * between line feeds to ParagraphLayout, which picks scripts and faces, finds break opportunities,
 * shapes, groups glyphs into clusters and emits lines; Layout then aligns the finished result. The
 * steps talk through one LayoutScratch kept by the TextLayout, so their order matters and one
 * object can serve only one layout at a time. Inside the steps offsets count bytes of the plain
 * text; they are turned into source offsets when a line is emitted.
 */
#include "engine/ui/text/TextLayout.hpp"

#include <algorithm>
#include <cmath>

#include <hb.h>

#include "engine/core/Log.hpp"
#include "engine/ui/text/FontLibrary.hpp"
#include "engine/ui/text/LineBreaker.hpp"
#include "engine/ui/text/TextShaper.hpp"
#include "engine/ui/text/Utf8.hpp"

namespace engine {

namespace {

// Without any font a character still takes room, so screens keep their shape.
constexpr float kNoFontAdvance = 0.5f;
constexpr float kNoFontSpaceAdvance = 0.25f;
// Ascent and descent add up to 1, so a line without fonts is as high as the font size: 16 + 4 at
// size 20, with letters 10 wide and spaces 5.
constexpr float kNoFontAscent = 0.8f;
constexpr float kNoFontDescent = 0.2f;
// Float sums of advances may overshoot an exact fit by a rounding error.
constexpr float kFitTolerance = 1e-3f;

// Compares the whole primary subtag, so "ja", "ja-JP" and "zh_Hans" match but "jam" does not. The
// comparison is case-sensitive, and an empty tag matches nothing.
bool IsCjkLanguage(std::string_view tag)
{
    auto starts = [&](std::string_view p) {
        return tag.size() >= p.size() && tag.substr(0, p.size()) == p &&
               (tag.size() == p.size() || tag[p.size()] == '-' || tag[p.size()] == '_');
    };
    return starts("ja") || starts("ko") || starts("zh");
}

// Characters with no script of their own, such as digits and spaces (common) or combining accents
// (inherited); Itemize lends them a neighbour's script.
bool IsNeutralScript(hb_script_t s)
{
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

hb_script_t ScriptOf(hb_unicode_funcs_t* unicode, char32_t c)
{
    // ASCII is most of the text in most languages; spare it the table walk.
    if (c < 0x80) {
        const bool letter = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
        return letter ? HB_SCRIPT_LATIN : HB_SCRIPT_COMMON;
    }
    return hb_unicode_script(unicode, c);
}

// NaN, negative and infinite sizes from data lay out as nothing rather than
// poisoning every position.
float SaneNonNegative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

// Buffers kept from one layout to the next, so a repeat allocates nothing.
struct LayoutScratch {
    struct Char {
        uint32_t offset = 0; // into the plain text
        char32_t cp = 0;
        hb_script_t script = HB_SCRIPT_INVALID;
        // Index into the FontLibrary. Itemize leaves -1 only when the library has no faces at all.
        int face = -1;
        // Takes the face before it when that face has it (marks, spaces, digits).
        bool neutral = false;
        // A line may begin here (see LineBreaker).
        bool breakBefore = false;
    };
    struct Glyph {
        uint32_t id = 0;
        float advance = 0.0f;
        float xOffset = 0.0f;
        float yOffset = 0.0f;
        // Glyphs that share this value belong together and are never split between lines.
        uint32_t cluster = 0; // into the plain text
        int face = -1;
        bool space = false; // only read without a font
    };
    struct Cluster {
        uint32_t begin = 0;
        uint32_t firstGlyph = 0;
        uint32_t glyphCount = 0;
        float advance = 0.0f;
        bool space = false;
        bool breakBefore = false;
    };

    // chars holds the whole text for the length of a layout; glyphs and clusters hold one
    // paragraph and are refilled by each Run.
    std::vector<Char> chars;
    std::vector<Glyph> glyphs;
    std::vector<Cluster> clusters;

    std::string languageTag;
    // Follows languageTag; HB_LANGUAGE_INVALID when the style names no language, in which case
    // LanguageFor goes by script.
    hb_language_t language = HB_LANGUAGE_INVALID;
    // The language for Han characters, chosen once per layout, because the script alone does not
    // tell Japanese, Korean and Chinese apart.
    hb_language_t hanLanguage = HB_LANGUAGE_INVALID;
    hb_language_t thai = HB_LANGUAGE_INVALID;
    hb_language_t hindi = HB_LANGUAGE_INVALID;
    hb_language_t korean = HB_LANGUAGE_INVALID;
    hb_language_t japanese = HB_LANGUAGE_INVALID;
    hb_language_t chinese = HB_LANGUAGE_INVALID;
    hb_language_t english = HB_LANGUAGE_INVALID;
    hb_language_t russian = HB_LANGUAGE_INVALID;
    hb_language_t greek = HB_LANGUAGE_INVALID;
    hb_language_t undetermined = HB_LANGUAGE_INVALID;

    // Per layout.
    float fontSize = 0.0f;
    float maxWidth = 0.0f;
    bool bold = false;
    bool wrap = false;
    float lineSpacing = 1.0f;
    // The top of the next line. It runs on across paragraphs and is reset only at the start of a
    // layout.
    float nextTop = 0.0f;
    // Index of the span SpanAt found last, so that the next search starts there.
    std::size_t spanCursor = 0;
};

} // namespace

// Gives the nested type its body here, while ParagraphLayout works on the plain base and needs no
// access to TextLayout.
struct TextLayout::Scratch : LayoutScratch {};

// The language handles are looked up once, since HarfBuzz interns them and they stay valid for the
// life of the process. A length of -1 means the string is null-terminated.
TextLayout::TextLayout(const FontLibrary& fonts)
    : m_fonts(fonts), m_shaper(std::make_unique<TextShaper>(fonts)), m_breaker(std::make_unique<LineBreaker>()),
      m_scratch(std::make_unique<Scratch>())
{
    Scratch& s = *m_scratch;
    s.thai = hb_language_from_string("th", -1);
    s.hindi = hb_language_from_string("hi", -1);
    s.korean = hb_language_from_string("ko", -1);
    s.japanese = hb_language_from_string("ja", -1);
    s.chinese = hb_language_from_string("zh-Hans", -1);
    s.english = hb_language_from_string("en", -1);
    s.russian = hb_language_from_string("ru", -1);
    s.greek = hb_language_from_string("el", -1);
    s.undetermined = hb_language_from_string("und", -1);
}

// Defined here because destroying the owned shaper, breaker and scratch needs their complete
// types.
TextLayout::~TextLayout() = default;

// Built on first use. Every caller shares its scratch buffers and caches, so calls must not
// overlap between threads.
TextLayout& TextLayout::Shared()
{
    static TextLayout layout(FontLibrary::Shared());
    return layout;
}

std::size_t TextLayout::CachedRunCount() const { return m_shaper->CachedRunCount(); }

void TextLayout::ClearCache()
{
    m_shaper->Clear();
    m_breaker->Clear();
}

// Convenience form that builds a fresh result each time; the overload with an out parameter lets a
// caller keep the result's buffers.
TextLayoutResult TextLayout::Layout(std::string_view utf8, const TextStyle& style)
{
    TextLayoutResult result;
    Layout(utf8, style, result);
    return result;
}

namespace {

struct LineMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
};

// The line gap is counted into the descent, so ascent plus descent is the full line height. A
// negative face stands for no font and uses the fixed fractions.
LineMetrics FaceMetrics(const FontLibrary& fonts, int face, float fontSize)
{
    if (face < 0)
        return {kNoFontAscent * fontSize, kNoFontDescent * fontSize};
    const FontFace& f = fonts.Face(face);
    const float scale = fontSize / static_cast<float>(f.UnitsPerEm());
    return {static_cast<float>(f.Ascender()) * scale, static_cast<float>(f.Descender() + f.LineGap()) * scale};
}

// Lays out one paragraph (the characters between line feeds) into lines.
class ParagraphLayout {
public:
    ParagraphLayout(const FontLibrary& fonts, TextShaper& shaper, LineBreaker& breaker, LayoutScratch& scratch,
                    const RichText& rich, TextLayoutResult& out)
        : m_fonts(fonts), m_shaper(shaper), m_breaker(breaker), m_s(scratch), m_rich(rich), m_out(out)
    {
    }

    void Run(std::size_t charBegin, std::size_t charEnd, uint32_t byteBegin, uint32_t byteEnd);

private:
    void Itemize(std::size_t charBegin, std::size_t charEnd);
    void FindBreaks(std::size_t charBegin, std::size_t charEnd, uint32_t byteBegin, uint32_t byteEnd);
    hb_language_t LanguageFor(hb_script_t script) const;
    void Shape(std::size_t charBegin, std::size_t charEnd, uint32_t byteEnd);
    void FormClusters(std::size_t charBegin, std::size_t charEnd);
    void BreakLines(uint32_t byteBegin, uint32_t byteEnd);
    void EmitLine(std::size_t firstCluster, std::size_t endCluster, float width, uint32_t byteBegin,
                  uint32_t byteEnd);
    const RichText::Span& SpanAt(uint32_t plainOffset);

    const FontLibrary& m_fonts;
    TextShaper& m_shaper;
    LineBreaker& m_breaker;
    LayoutScratch& m_s;
    const RichText& m_rich;
    TextLayoutResult& m_out;
};

// charEnd and byteEnd exclude the line feed. An empty range skips to BreakLines with the cluster
// list already cleared, which yields one empty line of normal height; without the clearing, the
// clusters of the previous paragraph would be laid out again.
void ParagraphLayout::Run(std::size_t charBegin, std::size_t charEnd, uint32_t byteBegin, uint32_t byteEnd)
{
    m_s.glyphs.clear();
    m_s.clusters.clear();
    if (charBegin < charEnd) {
        Itemize(charBegin, charEnd);
        if (m_s.wrap)
            FindBreaks(charBegin, charEnd, byteBegin, byteEnd);
        Shape(charBegin, charEnd, byteEnd);
        FormClusters(charBegin, charEnd);
    }
    BreakLines(byteBegin, byteEnd);
}

// Gives each character the script and face by which Shape cuts its runs. Nothing is carried over
// from the paragraph before.
void ParagraphLayout::Itemize(std::size_t charBegin, std::size_t charEnd)
{
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    // Scripts: a neutral character (space, digit, punctuation, mark) takes the
    // script before it, or after it at the start of the paragraph.
    hb_script_t last = HB_SCRIPT_INVALID;
    for (std::size_t k = charBegin; k < charEnd; ++k) {
        auto& c = m_s.chars[k];
        const hb_script_t own = ScriptOf(unicode, c.cp);
        // An extending mark may have a script of its own and keep it, yet it still counts as
        // neutral for the face choice, so it stays in the font of its base character.
        c.neutral = IsNeutralScript(own) || LineBreaker::IsExtending(c.cp);
        if (!IsNeutralScript(own))
            last = own;
        c.script = IsNeutralScript(own) ? last : own;
    }
    // The backward pass fills the characters ahead of the first scripted one: in "1,5 м" the
    // digits and the comma become Cyrillic. A paragraph of neutral characters only, such as
    // "12:30", becomes Latin.
    hb_script_t next = last == HB_SCRIPT_INVALID ? HB_SCRIPT_LATIN : HB_SCRIPT_INVALID;
    for (std::size_t k = charEnd; k-- > charBegin;) {
        auto& c = m_s.chars[k];
        if (c.script != HB_SCRIPT_INVALID)
            next = c.script;
        else
            c.script = next;
    }
    for (std::size_t k = charBegin; k < charEnd; ++k) {
        if (m_s.chars[k].script == HB_SCRIPT_INVALID)
            m_s.chars[k].script = HB_SCRIPT_LATIN;
    }

    // Faces: the first in the chain that has the character; marks, joiners
    // and neutral characters stay with the face before them when it has them,
    // so a cluster or a phrase is not cut between fonts. A character no face
    // has goes to the face before it and shows its missing-glyph box.
    int previous = -1;
    for (std::size_t k = charBegin; k < charEnd; ++k) {
        auto& c = m_s.chars[k];
        // Only the coverage lookup treats a tab as a space; the stored character stays a tab.
        const char32_t cp = c.cp == U'\t' ? U' ' : c.cp;
        int face = -1;
        if (m_fonts.FaceCount() > 0) {
            if (c.neutral && previous >= 0 && m_fonts.Covers(previous, cp))
                face = previous;
            else
                face = m_s.bold ? m_fonts.BoldFaceFor(cp) : m_fonts.FaceFor(cp);
            // No face has the character. Falling back to the previous face, or to face 0 at the
            // start, keeps the index valid for Shape.
            if (face < 0)
                face = previous >= 0 ? previous : 0;
        }
        c.face = face;
        previous = face;
    }
}

// Needs the characters of the paragraph in order of offset. Without wrapping it is not called, and
// breakBefore keeps the false it was decoded with.
void ParagraphLayout::FindBreaks(std::size_t charBegin, std::size_t charEnd, uint32_t byteBegin, uint32_t byteEnd)
{
    const std::string& plain = m_rich.Plain();
    const std::vector<uint32_t>& breaks =
        m_breaker.Breaks(std::string_view(plain).substr(byteBegin, byteEnd - byteBegin));
    // Both lists ascend, so one walk marks the characters a line may begin at.
    std::size_t b = 0;
    for (std::size_t k = charBegin; k < charEnd; ++k) {
        auto& c = m_s.chars[k];
        // The breaker counts from the start of the paragraph, the characters from the start of the
        // plain text.
        const uint32_t at = c.offset - byteBegin;
        while (b < breaks.size() && breaks[b] < at)
            ++b;
        c.breakBefore = b < breaks.size() && breaks[b] == at;
    }
}

// Scripts that point to one language win over the style's: Thai inside English text is shaped as
// Thai. Other scripts take the style's language, and only without one is it guessed from the
// script.
hb_language_t ParagraphLayout::LanguageFor(hb_script_t script) const
{
    switch (script) {
    case HB_SCRIPT_THAI:
        return m_s.thai;
    case HB_SCRIPT_DEVANAGARI:
        return m_s.hindi;
    case HB_SCRIPT_HANGUL:
        return m_s.korean;
    case HB_SCRIPT_HIRAGANA:
    case HB_SCRIPT_KATAKANA:
        return m_s.japanese;
    case HB_SCRIPT_HAN:
        return m_s.hanLanguage;
    default:
        break;
    }
    if (m_s.language != HB_LANGUAGE_INVALID)
        return m_s.language;
    switch (script) {
    case HB_SCRIPT_LATIN:
        return m_s.english;
    case HB_SCRIPT_CYRILLIC:
        return m_s.russian;
    case HB_SCRIPT_GREEK:
        return m_s.greek;
    default:
        return m_s.undetermined;
    }
}

// Shapes each maximal stretch of equal face and script as one run. Colour spans do not cut a run,
// so kerning and ligatures can reach across a colour tag.
void ParagraphLayout::Shape(std::size_t charBegin, std::size_t charEnd, uint32_t byteEnd)
{
    const std::string& plain = m_rich.Plain();
    const float fontSize = m_s.fontSize;
    std::size_t k = charBegin;
    while (k < charEnd) {
        const int face = m_s.chars[k].face;
        const hb_script_t script = m_s.chars[k].script;
        std::size_t end = k + 1;
        while (end < charEnd && m_s.chars[end].face == face && m_s.chars[end].script == script)
            ++end;
        const uint32_t runBegin = m_s.chars[k].offset;
        // Ending at the next character's offset keeps all bytes of the last character in the run.
        const uint32_t runEnd = end < charEnd ? m_s.chars[end].offset : byteEnd;
        if (face < 0) {
            for (std::size_t c = k; c < end; ++c) {
                const bool space = LineBreaker::IsSpace(m_s.chars[c].cp);
                LayoutScratch::Glyph g;
                g.advance = (space ? kNoFontSpaceAdvance : kNoFontAdvance) * fontSize;
                g.cluster = m_s.chars[c].offset;
                g.face = -1;
                g.space = space;
                m_s.glyphs.push_back(g);
            }
        } else {
            // The shaper works in font units and is not told the size. With 2048 units per em at
            // size 20, an advance of 1024 becomes 10.
            const float scale = fontSize / static_cast<float>(m_fonts.Face(face).UnitsPerEm());
            const auto& shaped = m_shaper.Shape(face, static_cast<uint32_t>(script), LanguageFor(script),
                                                std::string_view(plain).substr(runBegin, runEnd - runBegin));
            for (const TextShaper::Glyph& sg : shaped) {
                LayoutScratch::Glyph g;
                g.id = sg.id;
                g.advance = static_cast<float>(sg.advance) * scale;
                g.xOffset = static_cast<float>(sg.xOffset) * scale;
                g.yOffset = static_cast<float>(sg.yOffset) * scale;
                // The shaper reports clusters relative to the run's text; adding runBegin makes
                // them offsets into the plain text.
                g.cluster = runBegin + sg.cluster;
                g.face = face;
                m_s.glyphs.push_back(g);
            }
        }
        k = end;
    }
}

// Joins neighbouring glyphs with the same cluster value. Only the first character of a cluster
// decides whether it is a space and may begin a line, so an opportunity inside a ligature is
// ignored.
void ParagraphLayout::FormClusters(std::size_t charBegin, std::size_t charEnd)
{
    std::size_t c = charBegin;
    for (std::size_t g = 0; g < m_s.glyphs.size(); ++g) {
        const auto& glyph = m_s.glyphs[g];
        if (m_s.clusters.empty() || m_s.clusters.back().begin != glyph.cluster) {
            LayoutScratch::Cluster cluster;
            cluster.begin = glyph.cluster;
            cluster.firstGlyph = static_cast<uint32_t>(g);
            // Clusters only move forward, so the characters are walked once.
            while (c < charEnd && m_s.chars[c].offset < glyph.cluster)
                ++c;
            if (c < charEnd) {
                cluster.space = LineBreaker::IsSpace(m_s.chars[c].cp);
                cluster.breakBefore = c > charBegin && m_s.chars[c].breakBefore;
            }
            m_s.clusters.push_back(cluster);
        }
        auto& cluster = m_s.clusters.back();
        ++cluster.glyphCount;
        cluster.advance += glyph.advance;
    }
}

// Greedy wrapping: a line takes clusters until one that is not a space would pass the limit. With
// letters 3 wide, a space 2 and a box of 10, "aa bb" reaches 8 before the first b; 11 does not
// fit, so the first line ends after the space with a width of 6.
void ParagraphLayout::BreakLines(uint32_t byteBegin, uint32_t byteEnd)
{
    const auto& clusters = m_s.clusters;
    const std::size_t n = clusters.size();
    if (n == 0) {
        EmitLine(0, 0, 0.0f, byteBegin, byteEnd);
        return;
    }
    const bool wrap = m_s.wrap;
    const float limit = m_s.maxWidth + kFitTolerance;
    std::size_t lineStart = 0;
    std::size_t lastBreak = 0; // a break opportunity after lineStart, or lineStart for none
    float pen = 0.0f;          // advance of the line so far, trailing spaces included
    float width = 0.0f;        // the same without trailing spaces
    for (std::size_t k = 0; k < n; ++k) {
        const auto& c = clusters[k];
        if (k > lineStart && c.breakBefore)
            lastBreak = k;
        // A space never starts a wrap, so spaces hang past the edge. The test k > lineStart leaves
        // at least one cluster on each line, however narrow the box, and ends the loop. A second
        // turn is needed when the word moved down still does not fit together with this cluster;
        // it then cuts just before the cluster.
        while (wrap && !c.space && k > lineStart && pen + c.advance > limit) {
            // Wrap at the last opportunity, or, for a word wider than the
            // line, just before this cluster.
            const std::size_t at = lastBreak > lineStart ? lastBreak : k;
            // Measured again up to the cut, because width also covers clusters that move to the
            // next line.
            float lineWidth = 0.0f;
            float linePen = 0.0f;
            for (std::size_t j = lineStart; j < at; ++j) {
                linePen += clusters[j].advance;
                if (!clusters[j].space)
                    lineWidth = linePen;
            }
            EmitLine(lineStart, at, lineWidth, byteBegin, byteEnd);
            lineStart = at;
            lastBreak = lineStart;
            pen = 0.0f;
            width = 0.0f;
            // The clusters between the cut and k already belong to the new line, so their advances
            // are counted again from zero.
            for (std::size_t j = lineStart; j < k; ++j) {
                pen += clusters[j].advance;
                if (!clusters[j].space)
                    width = pen;
            }
        }
        pen += c.advance;
        if (!c.space)
            width = pen;
    }
    EmitLine(lineStart, n, width, byteBegin, byteEnd);
}

// Finds the last span that begins at or before the offset: with spans at 0, 5 and 9, offset 6
// gives the second. Offsets mostly ascend, so the cursor usually moves a step at most; an earlier
// offset restarts it from 0. There must be at least one span.
const RichText::Span& ParagraphLayout::SpanAt(uint32_t plainOffset)
{
    const auto& spans = m_rich.Spans();
    std::size_t& i = m_s.spanCursor;
    if (i >= spans.size() || spans[i].plainBegin > plainOffset)
        i = 0;
    while (i + 1 < spans.size() && spans[i + 1].plainBegin <= plainOffset)
        ++i;
    return spans[i];
}

void ParagraphLayout::EmitLine(std::size_t firstCluster, std::size_t endCluster, float width, uint32_t byteBegin,
                               uint32_t byteEnd)
{
    const auto& clusters = m_s.clusters;
    const float fontSize = m_s.fontSize;
    // The index this line will have, since it is appended only at the end of the function.
    const auto lineIndex = static_cast<uint32_t>(m_out.lines.size());

    TextLine line;
    const uint32_t plainBegin = firstCluster < clusters.size() ? clusters[firstCluster].begin : byteBegin;
    const uint32_t plainEnd = endCluster < clusters.size() ? clusters[endCluster].begin : byteEnd;
    // Lines tile the source: markup between two lines goes with the second,
    // markup before a line feed with the line it ends, and the last line runs
    // to the end of the text.
    const auto plainSize = static_cast<uint32_t>(m_rich.Plain().size());
    // In "ab<color=red>", a line feed and "cd", the line feed has plain offset 2 and source offset
    // 13. The first line therefore ends at 13, after the tag, and the second begins at 14.
    line.begin = plainBegin == 0 ? 0 : m_rich.SourceOffset(plainBegin - 1) + 1;
    if (plainEnd >= plainSize)
        line.end = m_rich.SourceOffset(plainSize);
    else if (plainEnd == byteEnd)
        line.end = m_rich.SourceOffset(plainEnd);
    else
        line.end = m_rich.SourceOffset(plainEnd - 1) + 1;
    line.end = std::max(line.begin, line.end);
    line.width = width;

    // The primary face sets the least height, so lines of different scripts
    // keep the same pitch unless a script needs more room.
    LineMetrics metrics = FaceMetrics(m_fonts, m_fonts.FaceCount() > 0 ? 0 : -1, fontSize);
    const uint32_t glyphBegin = firstCluster < endCluster ? clusters[firstCluster].firstGlyph : 0;
    const uint32_t glyphEnd =
        firstCluster < endCluster ? clusters[endCluster - 1].firstGlyph + clusters[endCluster - 1].glyphCount : 0;
    // Starts at the face already measured above, so metrics are fetched only when the face
    // changes.
    int lastFace = m_fonts.FaceCount() > 0 ? 0 : -1;
    for (uint32_t g = glyphBegin; g < glyphEnd; ++g) {
        const int face = m_s.glyphs[g].face;
        if (face != lastFace) {
            const LineMetrics m = FaceMetrics(m_fonts, face, fontSize);
            metrics.ascent = std::max(metrics.ascent, m.ascent);
            metrics.descent = std::max(metrics.descent, m.descent);
            lastFace = face;
        }
    }
    line.ascent = metrics.ascent;
    line.descent = metrics.descent;
    line.top = m_s.nextTop;
    line.baseline = line.top + line.ascent;
    // Spacing scales the distance to the next line, not the line itself: two lines of 16 + 4 at
    // spacing 1.5 have their tops at 0 and 30.
    m_s.nextTop = line.top + (line.ascent + line.descent) * m_s.lineSpacing;

    float pen = 0.0f;
    for (uint32_t g = glyphBegin; g < glyphEnd; ++g) {
        const auto& glyph = m_s.glyphs[g];
        const RichText::Span& span = SpanAt(glyph.cluster);
        PositionedGlyph out;
        out.glyphId = glyph.id;
        out.x = pen + glyph.xOffset;
        // HarfBuzz offsets grow upward; the layout's y grows downward.
        out.y = line.baseline - glyph.yOffset;
        // For "<color=red>hi" the span has sourceBegin 11 and plainBegin 0, so the i at plain
        // offset 1 maps to 12.
        out.cluster = span.sourceBegin + (glyph.cluster - span.plainBegin);
        pen += glyph.advance;
        // Glyph 0 is a font's missing-glyph box. Without a font, every glyph that is not a space
        // counts as missing.
        const bool missing = glyph.face < 0 ? !glyph.space : glyph.id == 0;
        if (missing)
            ++m_out.missingGlyphCount;

        const auto glyphIndex = static_cast<uint32_t>(m_out.glyphs.size());
        m_out.glyphs.push_back(out);
        GlyphRun* run = m_out.runs.empty() ? nullptr : &m_out.runs.back();
        // A run never crosses a line, because alignment moves all of a run's glyphs by the x of
        // its one line.
        const bool sameRun = run && run->line == lineIndex && run->face == glyph.face && run->color.r == span.color.r &&
                             run->color.g == span.color.g && run->color.b == span.color.b &&
                             run->color.a == span.color.a;
        if (sameRun) {
            ++run->glyphCount;
        } else {
            GlyphRun fresh;
            fresh.face = glyph.face;
            fresh.color = span.color;
            fresh.line = lineIndex;
            fresh.firstGlyph = glyphIndex;
            fresh.glyphCount = 1;
            m_out.runs.push_back(fresh);
        }
    }
    m_out.lines.push_back(line);
}

} // namespace

void TextLayout::Layout(std::string_view utf8, const TextStyle& style, TextLayoutResult& out)
{
    out.lines.clear();
    out.runs.clear();
    out.glyphs.clear();
    out.width = 0.0f;
    out.height = 0.0f;
    out.missingGlyphCount = 0;
    out.missingGlyph = false;

    const std::string_view text = Utf8::Cut(utf8, kMaxTextBytes);
    out.truncated = text.size() < utf8.size();
    if (out.truncated)
        Log::Warning("TextLayout: a text of ", utf8.size(), " bytes was cut to its first ", text.size());

    Scratch& s = *m_scratch;
    s.fontSize = SaneNonNegative(style.fontSize);
    s.maxWidth = SaneNonNegative(style.boxWidth);
    // Without a usable box width there is nothing to wrap against, so only line feeds end lines.
    s.wrap = style.wrap && s.maxWidth > 0.0f;
    s.bold = style.bold;
    s.lineSpacing = std::isfinite(style.lineSpacing) ? style.lineSpacing : 1.0f;
    s.nextTop = 0.0f;
    s.spanCursor = 0;
    out.fontSize = s.fontSize;
    // The handle is looked up again only when the tag changes. The length is passed along, so the
    // tag need not be null-terminated.
    if (s.languageTag != style.language) {
        s.languageTag = style.language;
        s.language = style.language.empty()
                         ? HB_LANGUAGE_INVALID
                         : hb_language_from_string(style.language.data(), static_cast<int>(style.language.size()));
    }

    m_rich.Parse(text, style.color, style.richText);
    const std::string& plain = m_rich.Plain();
    // Text that is empty or only markup gives no lines and zero size. Returning here also keeps
    // the later use of the last line valid.
    if (plain.empty())
        return;

    // Decode once; note which CJK scripts the text uses for the Han guess.
    s.chars.clear();
    bool hasKana = false;
    bool hasHangul = false;
    for (std::size_t i = 0; i < plain.size();) {
        LayoutScratch::Char c;
        c.offset = static_cast<uint32_t>(i);
        c.cp = Utf8::Decode(plain, i);
        hasKana = hasKana || (c.cp >= 0x3040 && c.cp <= 0x30FF) || (c.cp >= 0x31F0 && c.cp <= 0x31FF) ||
                  (c.cp >= 0xFF66 && c.cp <= 0xFF9F);
        hasHangul = hasHangul || (c.cp >= 0xAC00 && c.cp <= 0xD7A3) || (c.cp >= 0x1100 && c.cp <= 0x11FF) ||
                    (c.cp >= 0x3130 && c.cp <= 0x318F);
        s.chars.push_back(c);
    }
    // A Chinese, Japanese or Korean style language settles Han. Otherwise the whole text is the
    // hint: kana is asked first because Japanese mixes it with Han, then Hangul, and Han with
    // neither is taken as Chinese.
    if (s.language != HB_LANGUAGE_INVALID && IsCjkLanguage(style.language))
        s.hanLanguage = s.language;
    else
        s.hanLanguage = hasKana ? s.japanese : (hasHangul ? s.korean : s.chinese);

    ParagraphLayout paragraph(m_fonts, *m_shaper, *m_breaker, s, m_rich, out);
    std::size_t paraStart = 0;
    const std::size_t count = s.chars.size();
    // The extra turn at k == count closes the last paragraph, so non-empty text has at least one
    // line, and text that ends in a line feed gets an empty line after it.
    for (std::size_t k = 0; k <= count; ++k) {
        if (k < count && !LineBreaker::IsLineFeed(s.chars[k].cp))
            continue;
        const uint32_t byteBegin = paraStart < count ? s.chars[paraStart].offset : static_cast<uint32_t>(plain.size());
        const uint32_t byteEnd = k < count ? s.chars[k].offset : static_cast<uint32_t>(plain.size());
        paragraph.Run(paraStart, k, byteBegin, byteEnd);
        // CR LF is one break.
        if (k + 1 < count && s.chars[k].cp == U'\r' && s.chars[k + 1].cp == U'\n')
            ++k;
        paraStart = k + 1;
    }

    // The text's own extents, then alignment in the box.
    float width = 0.0f;
    for (const TextLine& line : out.lines)
        width = std::max(width, line.width);
    const TextLine& last = out.lines.back();
    out.width = width;
    // The last line adds its own height without spacing: tops at 0 and 30 with lines of 20 give
    // 50.
    out.height = last.top + last.ascent + last.descent;

    // Without a box, lines align against the widest one, and the vertical shift is zero.
    const float boxWidth = s.maxWidth > 0.0f ? s.maxWidth : width;
    const float boxHeight = SaneNonNegative(style.boxHeight) > 0.0f ? style.boxHeight : out.height;
    const float ax = HorizontalFraction(style.alignment);
    // Negative when the text is taller than the box: height 50 in a box of 40 at a fraction of 0.5
    // moves everything up by 5, so it overflows equally at both ends.
    const float dy = (boxHeight - out.height) * VerticalFractionFromTop(style.alignment);
    for (TextLine& line : out.lines) {
        line.x = (boxWidth - line.width) * ax;
        line.top += dy;
        line.baseline += dy;
    }
    // Glyph x was counted from the start of its line and y from the unshifted baseline, so both
    // still need the shift just given to the lines.
    for (const GlyphRun& run : out.runs) {
        const float dx = out.lines[run.line].x;
        for (uint32_t g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) {
            out.glyphs[g].x += dx;
            out.glyphs[g].y += dy;
        }
    }
    out.missingGlyph = out.missingGlyphCount > 0;
}

} // namespace engine
