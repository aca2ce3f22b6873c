/*
 * Holds a string with its style and turns it into laid-out lines and glyphs only when someone
 * reads them. A setter that alters the layout's input raises m_version and shapes nothing itself.
 * The next call to layout() or a preferred size goes through LayoutInto, which reshapes if the
 * version, UI language, box or colour differs from what its cache was made with. Drawing,
 * preferred width and preferred height have a cache each, so reading one does not evict another.
 */
#include "engine/ui/Text.hpp"

#include "engine/core/GameObject.hpp"

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/text/RichText.hpp"

namespace engine {

namespace {

std::string& UiLanguage()
{
    static std::string tag;
    return tag;
}

// Shared by all texts: raising it makes each cache stale at its next read, without a list of the
// texts.
uint32_t g_languageVersion = 0;

} // namespace

// The copy lays itself out again when first read.
Text::Text(const Text& other)
    : Graphic(other), ILayoutElement(other), m_text(other.m_text), m_language(other.m_language),
      m_fontSize(other.m_fontSize), m_minFontSize(other.m_minFontSize),
      m_alignment(other.m_alignment), m_wrapMode(other.m_wrapMode), m_lineSpacing(other.m_lineSpacing),
      m_richText(other.m_richText), m_bold(other.m_bold), m_outlineColor(other.m_outlineColor),
      m_outlineWidth(other.m_outlineWidth)
{
}

void Text::SetUiLanguage(std::string_view tag)
{
    if (UiLanguage() == tag)
        return;
    UiLanguage() = std::string(tag);
    ++g_languageVersion;
}

const std::string& Text::uiLanguage() { return UiLanguage(); }

// Setters call this only after finding a real difference, so setting the same value every frame
// keeps the caches.
void Text::Changed()
{
    ++m_version;
    LayoutInputChanged();
}

void Text::SetText(std::string_view text)
{
    if (text == m_text)
        return;
    m_text.assign(text);
    Changed();
}

void Text::SetBold(bool on)
{
    if (on == m_bold)
        return;
    m_bold = on;
    Changed();
}

void Text::SetOutline(Color color, float width)
{
    // Drawn around the glyphs, not laid out: no new layout.
    m_outlineColor = color;
    // A NaN width fails the comparison and becomes 0 too.
    m_outlineWidth = width > 0.0f ? width : 0.0f;
}

void Text::SetLanguage(std::string_view tag)
{
    if (tag == m_language)
        return;
    m_language.assign(tag);
    Changed();
}

std::string Text::PlainText() const { return m_richText ? RichText::PlainText(m_text) : m_text; }

void Text::SetFontSize(int size)
{
    size = size < 1 ? 1 : size;
    if (size == m_fontSize)
        return;
    m_fontSize = size;
    Changed();
}

void Text::SetShrinkToFit(int minSize)
{
    // 0 turns shrinking off; a minimum at or above the font size has no effect either.
    minSize = minSize < 0 ? 0 : minSize;
    if (minSize == m_minFontSize)
        return;
    m_minFontSize = minSize;
    Changed();
}

void Text::SetAlignment(TextAnchor a)
{
    if (a == m_alignment)
        return;
    m_alignment = a;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode m)
{
    if (m == m_wrapMode)
        return;
    m_wrapMode = m;
    Changed();
}

void Text::SetLineSpacing(float s)
{
    // NaN is the one value unequal to itself; stored, it would defeat the equality test on every
    // later call.
    if (s == m_lineSpacing || !(s == s))
        return;
    m_lineSpacing = s;
    Changed();
}

void Text::SetSupportRichText(bool on)
{
    if (on == m_richText)
        return;
    m_richText = on;
    Changed();
}

Vector2 Text::BoxSize() const
{
    auto* rt = RectTransform::Of(transform());
    return rt ? rt->size() : Vector2::zero();
}

TextStyle Text::Style(bool wrap, Vector2 box, int fontSize) const
{
    TextStyle s;
    s.fontSize = static_cast<float>(fontSize);
    s.alignment = m_alignment;
    s.wrap = wrap;
    s.boxWidth = box.x > 0.0f ? box.x : 0.0f;
    s.boxHeight = box.y > 0.0f ? box.y : 0.0f;
    s.lineSpacing = m_lineSpacing;
    s.color = color();
    s.richText = m_richText;
    s.bold = m_bold;
    s.language = shapingLanguage();
    return s;
}

// The returned reference points into the cache, and a later reshaping overwrites it in place.
const TextLayoutResult& Text::LayoutInto(CachedLayout& cache, bool wrap, Vector2 box) const
{
    // The colour is in the runs, so it is part of the key as well.
    const Color c = color();
    const bool sameColor = cache.color.r == c.r && cache.color.g == c.g && cache.color.b == c.b && cache.color.a == c.a;
    // `wrap` needs no place in the key: m_unwrapped always passes false, and for the other two it
    // follows m_wrapMode, whose setter raises the version.
    if (!cache.valid || cache.version != m_version || cache.languageVersion != g_languageVersion ||
        cache.box.x != box.x || cache.box.y != box.y || !sameColor) {
        TextLayout::Shared().Layout(m_text, Style(wrap, box, m_fontSize), cache.result);
        // Shrinking to fit: the size from the width's share, then a step at a time while shaping still
        // overshoots (hinting keeps widths from scaling exactly).
        if (&cache == &m_display && !wrap && m_minFontSize > 0 && m_minFontSize < m_fontSize && box.x > 0.0f &&
            cache.result.width > box.x) {
            // Size 32 with a width of 150 in a box of 100 gives 21.33, cut to 21.
            int size = static_cast<int>(static_cast<float>(m_fontSize) * box.x / cache.result.width);
            size = size < m_minFontSize ? m_minFontSize : size >= m_fontSize ? m_fontSize - 1 : size;
            TextLayout::Shared().Layout(m_text, Style(wrap, box, size), cache.result);
            // Stops at the minimum even if the text is still too wide, so the result can overflow
            // the box.
            while (size > m_minFontSize && cache.result.width > box.x)
                TextLayout::Shared().Layout(m_text, Style(wrap, box, --size), cache.result);
        }
        cache.version = m_version;
        cache.languageVersion = g_languageVersion;
        cache.box = box;
        cache.color = c;
        cache.valid = true;
    }
    return cache.result;
}

const TextLayoutResult& Text::layout() const
{
    return LayoutInto(m_display, m_wrapMode == HorizontalWrapMode::Wrap, BoxSize());
}

float Text::preferredWidth() const { return LayoutInto(m_unwrapped, false, Vector2::zero()).width; }

float Text::preferredHeight() const
{
    // Height is left at 0 so that a change of the rectangle's height alone does not reshape the
    // text.
    Vector2 box{BoxSize().x, 0.0f};
    return LayoutInto(m_wrapped, m_wrapMode == HorizontalWrapMode::Wrap, box).height;
}

} // namespace engine
