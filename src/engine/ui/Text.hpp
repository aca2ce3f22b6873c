#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector2.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutInterfaces.hpp"
#include "engine/ui/TextAnchor.hpp"
#include "engine/ui/text/TextLayout.hpp"

namespace engine {

// A string drawn in the node's rectangle: font size in UI units, colour,
// alignment, line feeds, wrapping at the rectangle's width, and the
// <color=...> markup (an unknown colour is ignored, see RichText). Shaping is
// TextLayout's; this widget keeps the results, so an unchanged text costs
// nothing to read again. Its preferred width is the unwrapped width, its
// preferred height the height when wrapped at the current width.
class Text : public Graphic, public ILayoutElement {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };

    Text() = default;
    Text(const Text& other);
    ~Text() override = default;

    // The string as set, markup included.
    const std::string& text() const { return m_text; }
    void SetText(std::string_view text);
    // The string a player reads: markup removed (when rich text is on).
    std::string PlainText() const;

    int fontSize() const { return m_fontSize; }
    // At least 1.
    void SetFontSize(int size);
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return m_wrapMode; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    // A one-line text (Overflow) wider than its rectangle is drawn smaller, down to `minSize`, so that a long
    // word of some language stays inside a tab or a button; 0 (the default) never shrinks. The font size
    // drawn is layout().fontSize; the preferred sizes stay those of fontSize().
    int minFontSize() const { return m_minFontSize; }
    void SetShrinkToFit(int minSize);
    float lineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float s);
    bool supportRichText() const { return m_richText; }
    void SetSupportRichText(bool on);
    // The bold faces of the same fonts (numbers and titles); a script without a bold face keeps its regular.
    bool bold() const { return m_bold; }
    void SetBold(bool on);
    // An edge of `width` UI units in `color` around every glyph (0 for none), so a text reads over any
    // background (the HUD over the 3D scene). Drawing only: the layout is the same.
    Color outlineColor() const { return m_outlineColor; }
    float outlineWidth() const { return m_outlineWidth; }
    void SetOutline(Color color, float width);

    // The language every text is shaped for (a BCP 47 tag such as "ko" or
    // "zh-Hant"): it picks the regional forms of Han characters. The language
    // start-up sets it; texts shaped before keep their layout until they change.
    static void SetUiLanguage(std::string_view tag);
    static const std::string& uiLanguage();
    // This text's own language, over the UI language: a text that shows
    // another language than the UI's (a language list showing "日本語" and
    // "繁體中文" under English) is shaped in its own. Empty follows the UI language.
    const std::string& language() const { return m_language; }
    void SetLanguage(std::string_view tag);
    // The language this text is shaped in now.
    const std::string& shapingLanguage() const { return m_language.empty() ? uiLanguage() : m_language; }

    // The lines and glyphs as drawn in the current rectangle.
    const TextLayoutResult& layout() const;
    // True when some character has no glyph in any loaded font.
    bool missingGlyph() const { return layout().missingGlyph; }

    float minWidth() const override { return 0.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    struct CachedLayout {
        TextLayoutResult result;
        uint32_t version = 0;
        uint32_t languageVersion = 0;
        Vector2 box;
        Color color;
        bool valid = false;
    };

    void Changed();
    TextStyle Style(bool wrap, Vector2 box, int fontSize) const;
    const TextLayoutResult& LayoutInto(CachedLayout& cache, bool wrap, Vector2 box) const;
    Vector2 BoxSize() const;

    std::string m_text;
    std::string m_language;
    int m_fontSize = 32;
    int m_minFontSize = 0;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_wrapMode = HorizontalWrapMode::Wrap;
    float m_lineSpacing = 1.0f;
    bool m_richText = true;
    bool m_bold = false;
    Color m_outlineColor = Color::black();
    float m_outlineWidth = 0.0f;
    uint32_t m_version = 1;
    mutable CachedLayout m_display;
    mutable CachedLayout m_unwrapped;
    mutable CachedLayout m_wrapped;
};

} // namespace engine
