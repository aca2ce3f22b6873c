#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

// UTF-8 reading for text from outside: a byte that starts no valid sequence
// (stray continuation, overlong form, surrogate, beyond U+10FFFF, cut short)
// reads as U+FFFD and the reader moves past it, so every input decodes.
struct Utf8 {
    static constexpr char32_t kReplacement = 0xFFFD;

    // The character at i; i moves to the next one (always by at least one byte).
    static char32_t Decode(std::string_view text, std::size_t& i)
    {
        const auto byte = [&](std::size_t k) { return static_cast<uint8_t>(text[k]); };
        const uint8_t b0 = byte(i);
        if (b0 < 0x80) {
            ++i;
            return b0;
        }
        int length = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
            cp = b0 & 0x1Fu;
            minimum = 0x80;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            cp = b0 & 0x0Fu;
            minimum = 0x800;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            cp = b0 & 0x07u;
            minimum = 0x10000;
        } else {
            ++i;
            return kReplacement;
        }
        std::size_t k = i + 1;
        for (int n = 1; n < length; ++n, ++k) {
            if (k >= text.size() || (byte(k) & 0xC0u) != 0x80u) {
                i = k;
                return kReplacement;
            }
            cp = (cp << 6) | (byte(k) & 0x3Fu);
        }
        i = k;
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return kReplacement;
        return cp;
    }

    // The longest start of text no longer than maxBytes that ends on a
    // character boundary.
    static std::string_view Cut(std::string_view text, std::size_t maxBytes)
    {
        if (text.size() <= maxBytes)
            return text;
        std::size_t end = maxBytes;
        while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0u) == 0x80u)
            --end;
        return text.substr(0, end);
    }
};

} // namespace engine
