// Phrase texts are downloaded: any bytes must format, parse as markup and lay
// out without a crash, a leak or an out-of-range offset.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/ui/text/Format.hpp"
#include "engine/ui/text/RichText.hpp"
#include "engine/ui/text/TextLayout.hpp"

namespace {

// Traps instead of using assert, so a broken rule stops the run in builds with NDEBUG too.
void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

void FuzzFormat(std::string_view text)
{
    const std::string name(text.substr(0, 8));
    // Mixes extremes with plain values; 1e300 written out in full takes 301 digits, which the
    // factor of 400 below leaves room for. The string argument views name, which must outlive the
    // call.
    const engine::FormatArg args[] = {int64_t{1234567}, std::numeric_limits<int64_t>::min(), -2.5, 1.1f,
                                      std::numeric_limits<double>::quiet_NaN(), 1e300, std::string_view(name),
                                      uint64_t{18446744073709551615u}};
    const std::string out = engine::FormatArgs(text, args);
    // No item grows beyond its widest argument; the bound keeps a runaway loop visible.
    Check(out.size() <= text.size() * 400 + 1);
}

void FuzzRichText(std::string_view text)
{
    engine::RichText rich;
    rich.Parse(text, engine::Color::white());
    Check(rich.Plain().size() <= text.size());
    uint32_t plain = 0;
    uint32_t lastSource = 0;
    for (const engine::RichText::Span& span : rich.Spans()) {
        // Spans must cover the plain text without gaps and move forward in the source. After a
        // first span with sourceBegin 3 and length 2, the next needs plainBegin 2 and sourceBegin
        // of at least 5.
        Check(span.plainBegin == plain);
        Check(span.sourceBegin >= lastSource);
        Check(span.sourceBegin + span.length <= text.size());
        Check(text.substr(span.sourceBegin, span.length) == std::string_view(rich.Plain()).substr(plain, span.length));
        plain += span.length;
        lastSource = span.sourceBegin + span.length;
    }
    Check(plain == rich.Plain().size());
    Check(engine::RichText::PlainText(text) == rich.Plain());
}

// One byte sets the whole style, and some bits serve twice. For 0x35 the font size is 28, wrap is
// on, the box is 32 wide, rich text is off and the alignment is 53 % 9 = 8.
void FuzzLayout(std::string_view text, uint8_t knobs)
{
    engine::TextStyle style;
    style.fontSize = 8.0f + static_cast<float>(knobs & 0x0F) * 4.0f;
    style.wrap = (knobs & 0x10) != 0;
    style.boxWidth = static_cast<float>(knobs & 0xE0);
    style.richText = (knobs & 0x01) == 0;
    style.alignment = static_cast<engine::TextAlignment>(knobs % 9);
    const engine::TextLayoutResult r = engine::TextLayout::Shared().Layout(text, style);
    Check(std::isfinite(r.width) && std::isfinite(r.height));
    uint32_t end = 0;
    for (const engine::TextLine& line : r.lines) {
        // Lines may leave source bytes out between them but must not overlap or run backwards.
        Check(line.begin >= end && line.begin <= line.end && line.end <= text.size());
        end = line.end;
    }
    for (const engine::PositionedGlyph& g : r.glyphs)
        Check(g.cluster < text.size() && std::isfinite(g.x) && std::isfinite(g.y));
    std::size_t glyphs = 0;
    for (const engine::GlyphRun& run : r.runs) {
        // Runs must follow each other without gaps, so each starts at the sum of the earlier glyph
        // counts.
        Check(run.firstGlyph == glyphs && run.line < r.lines.size());
        glyphs += run.glyphCount;
    }
    Check(glyphs == r.glyphs.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Without a first byte there are no knobs to read, so empty text is tried with knobs 0.
    if (size == 0) {
        FuzzFormat({});
        FuzzRichText({});
        FuzzLayout({}, 0);
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    FuzzFormat(text);
    FuzzRichText(text);
    FuzzLayout(text, data[0]);
    return 0;
}
