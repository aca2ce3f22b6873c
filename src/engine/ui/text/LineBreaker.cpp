/*
 * Finds the byte offsets where a paragraph may wrap and remembers them by its text. Breaks answers
 * from the cache or calls Compute, which walks ICU's line boundaries and drops those that
 * PunctuationForbids rejects. If ICU has no rules or cannot take the text, Compute scans for
 * spaces instead, under the same punctuation filter. The ICU iterator, the key buffer and the
 * cache belong to the object and change during calls, so one instance serves one caller at a time.
 */
#include "engine/ui/text/LineBreaker.hpp"

#include <hb.h>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

#include "engine/core/Log.hpp"
#include "engine/ui/text/Utf8.hpp"

namespace engine {

namespace {

// Besides closing brackets and stops, this holds marks that lean on the text before them, such as
// the iteration mark 0x3005 and the middle dot 0x30FB.
bool NoBreakBefore(char32_t c)
{
    switch (c) {
    case U'!': case U')': case U',': case U'.': case U':': case U';': case U'?': case U']': case U'}': case U'%':
    case 0x2019: case 0x201D: case 0x2026:
    case 0x3001: case 0x3002: case 0x3005: case 0x3009: case 0x300B: case 0x300D: case 0x300F: case 0x3011:
    case 0x3015: case 0x3017: case 0x3019: case 0x301F: case 0x309D: case 0x309E: case 0x30FB: case 0x30FD:
    case 0x30FE:
    case 0xFF01: case 0xFF05: case 0xFF09: case 0xFF0C: case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF1F:
    case 0xFF3D: case 0xFF5D: case 0xFF61: case 0xFF63: case 0xFF64:
        return true;
    default:
        return false;
    }
}

bool NoBreakAfter(char32_t c)
{
    switch (c) {
    case U'(': case U'[': case U'{': case 0x2018: case 0x201C:
    case 0x3008: case 0x300A: case 0x300C: case 0x300E: case 0x3010: case 0x3014: case 0x3016: case 0x3018:
    case 0x301D:
    case 0xFF08: case 0xFF3B: case 0xFF5B: case 0xFF62:
        return true;
    default:
        return false;
    }
}

} // namespace

// One line break iterator for every paragraph: making one loads its rules, so
// it is made once. The root locale's rules serve every language; the Thai
// dictionary is chosen by script, not by locale.
struct LineBreaker::Icu {
    std::unique_ptr<icu::BreakIterator> lines;
    // Set after the first paragraph ICU rejects, so the error is logged once per LineBreaker and
    // not on each layout.
    bool reported = false;
};

LineBreaker::LineBreaker() : m_icu(std::make_unique<Icu>())
{
    UErrorCode status = U_ZERO_ERROR;
    m_icu->lines.reset(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) {
        Log::Error("LineBreaker: ICU has no line break rules (", u_errorName(status),
                   "); lines break at spaces only");
        // A null iterator is what sends Compute to its space scan.
        m_icu->lines.reset();
    }
}

// Defined here because unique_ptr needs the complete Icu type to delete it, and the header only
// declares it.
LineBreaker::~LineBreaker() = default;

// Ends the life of references handed out by Breaks. The byte count must be reset with the map, or
// later misses would empty the cache too early.
void LineBreaker::Clear()
{
    m_cache.clear();
    m_cachedBytes = 0;
}

bool LineBreaker::PunctuationForbids(char32_t before, char32_t after)
{
    return NoBreakBefore(after) || NoBreakAfter(before);
}

bool LineBreaker::IsExtending(char32_t c)
{
    // No mark or joiner comes before the combining diacritics block.
    if (c < 0x0300)
        return false;
    // The joiners 0x200C and 0x200D are format characters, not marks, so the category test below
    // would miss them.
    if (c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF))
        return true;
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        return true;
    default:
        return false;
    }
}

const std::vector<uint32_t>& LineBreaker::Breaks(std::string_view paragraph)
{
    // The key reuses one buffer, so a lookup that hits allocates nothing.
    m_key.assign(paragraph);
    auto found = m_cache.find(m_key);
    if (found != m_cache.end())
        return found->second;
    // Emptied before the insert, so the new entry survives. A paragraph larger than the limit is
    // still cached, alone, until the next miss clears it. Only text bytes are counted, not the
    // offsets.
    if (m_cachedBytes + paragraph.size() > kMaxCachedBytes)
        Clear();
    std::vector<uint32_t> breaks;
    Compute(paragraph, breaks);
    m_cachedBytes += paragraph.size();
    return m_cache.emplace(m_key, std::move(breaks)).first->second;
}

void LineBreaker::Compute(std::string_view text, std::vector<uint32_t>& out)
{
    out.clear();
    if (text.empty())
        return;
    // The characters either side of each opportunity, for the punctuation rules.
    auto charBefore = [&](std::size_t at) {
        std::size_t i = at;
        // Steps back over UTF-8 continuation bytes, then over the lead byte. For a three-byte
        // character ending at offset 6, i goes 6, 5, 4 and finally 3, where decoding starts.
        while (i > 0 && (static_cast<unsigned char>(text[i - 1]) & 0xC0) == 0x80)
            --i;
        if (i > 0)
            --i;
        return Utf8::Decode(text, i);
    };
    auto keep = [&](std::size_t at) {
        std::size_t i = at;
        const char32_t after = Utf8::Decode(text, i);
        if (!PunctuationForbids(charBefore(at), after))
            out.push_back(static_cast<uint32_t>(at));
    };

    icu::BreakIterator* lines = m_icu->lines.get();
    if (lines) {
        UErrorCode status = U_ZERO_ERROR;
        // Over the UTF-8 bytes themselves: the iterator's positions are byte offsets.
        UText utext = UTEXT_INITIALIZER;
        utext_openUTF8(&utext, text.data(), static_cast<int64_t>(text.size()), &status);
        if (U_SUCCESS(status))
            lines->setText(&utext, status);
        if (U_SUCCESS(status)) {
            // The start boundary from first() is overwritten by next() before the body runs, and
            // the one at the end of the text fails the size test. "ab cd" yields 3 and 5, and only
            // 3 is kept.
            for (int32_t at = lines->first(); (at = lines->next()) != icu::BreakIterator::DONE;)
                if (at > 0 && static_cast<std::size_t>(at) < text.size())
                    keep(static_cast<std::size_t>(at));
        } else if (!m_icu->reported) {
            m_icu->reported = true;
            Log::Error("LineBreaker: ICU could not read a paragraph (", u_errorName(status),
                       "); it breaks at spaces only");
        }
        utext_close(&utext);
        // On failure control falls through to the space scan, so the paragraph can still wrap.
        if (U_SUCCESS(status))
            return;
        out.clear();
    }
    // Without ICU: after spaces only.
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = Utf8::Decode(text, i);
        // Decode has moved i past the space, so i is where a new line would begin. In a run of
        // spaces only the last one counts: "a  b" gives 3, not 2. Trailing spaces give no break,
        // since nothing follows them.
        if (IsSpace(c) || c == 0x200B) {
            std::size_t j = i;
            if (j < text.size() && !IsSpace(Utf8::Decode(text, j)))
                keep(i);
        }
    }
}

} // namespace engine
