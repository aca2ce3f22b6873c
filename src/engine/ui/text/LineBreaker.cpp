#include "engine/ui/text/LineBreaker.hpp"

#include <hb.h>

namespace engine {

namespace {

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

bool IsThaiLeadingVowel(char32_t c) { return c >= 0x0E40 && c <= 0x0E44; }

bool IsThaiFollowing(char32_t c) { return c == 0x0E30 || c == 0x0E32 || c == 0x0E33 || c == 0x0E45 || c == 0x0E46; }

} // namespace

bool LineBreaker::IsIdeographic(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x2FDF) ||   // CJK radicals, Kangxi radicals
           (c >= 0x3000 && c <= 0x303F) ||   // CJK symbols and punctuation
           (c >= 0x3040 && c <= 0x30FF) ||   // hiragana, katakana
           (c >= 0x3100 && c <= 0x312F) ||   // bopomofo
           (c >= 0x31C0 && c <= 0x31FF) ||   // CJK strokes, katakana extensions
           (c >= 0x3200 && c <= 0x4DBF) ||   // enclosed CJK, compatibility, extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||   // CJK unified ideographs
           (c >= 0xAC00 && c <= 0xD7A3) ||   // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||   // CJK compatibility forms
           (c >= 0xFF01 && c <= 0xFF60) ||   // fullwidth forms
           (c >= 0xFF61 && c <= 0xFF9F) ||   // halfwidth kana and punctuation
           (c >= 0x20000 && c <= 0x3FFFD);   // extensions B and beyond
}

bool LineBreaker::IsExtending(char32_t c)
{
    // No mark or joiner comes before the combining diacritics block.
    if (c < 0x0300)
        return false;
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

bool LineBreaker::CanBreakBetween(char32_t before, char32_t after)
{
    if (IsExtending(after) || before == 0x200D || IsLineFeed(after))
        return false;
    if (IsSpace(after))
        return false;
    if (IsSpace(before) || before == 0x200B)
        return true;
    if (IsIdeographic(before) || IsIdeographic(after))
        return !NoBreakBefore(after) && !NoBreakAfter(before);
    if (IsThai(before) && IsThai(after))
        return !IsThaiLeadingVowel(before) && !IsThaiFollowing(after);
    return false;
}

} // namespace engine
