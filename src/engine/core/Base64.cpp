/*
 * Turns bytes into Base64 text and back, with two constant tables as the only shared data. The
 * reverse table is built from the alphabet at compile time, so encoding, decoding and the
 * character test agree on one list. Both directions pass each group of three bytes or four
 * characters through a 24-bit number, first byte on top. Decoding returns none at the first bad
 * group, so a partial result never gets out.
 */
#include "engine/core/Base64.hpp"

#include <array>

namespace engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// -1 for a byte outside the alphabet.
constexpr std::array<int8_t, 256> MakeReverse()
{
    std::array<int8_t, 256> table{};
    // Zero is the value of "A", so entries left at zero would pass as that letter.
    for (int8_t& v : table)
        v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}

constexpr std::array<int8_t, 256> kReverse = MakeReverse();

} // namespace

bool Base64::IsAlphabet(char c) { return kReverse[static_cast<uint8_t>(c)] >= 0; }

std::string Base64::Encode(std::string_view bytes)
{
    return Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::string Base64::Encode(std::span<const uint8_t> bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t n = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        // A lone byte 0x4D gives n = 0x4D0000, sextets 19 and 16, hence "TQ==".
        uint32_t n = uint32_t{bytes[i]} << 16;
        if (rest == 2)
            n |= uint32_t{bytes[i + 1]} << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int pad = 0;
        if (last) {
            // In "TQ=A" the last character is no "=", so pad stays 0 and the lookup below rejects
            // the third.
            if (text[i + 3] == '=')
                pad = text[i + 2] == '=' ? 2 : 1;
        }
        uint32_t n = 0;
        for (int k = 0; k < 4; ++k) {
            // Padding shifts in zeros, keeping the real bytes at the same bit positions as in a
            // full group.
            if (k >= 4 - pad) {
                n <<= 6;
                continue;
            }
            int8_t v = kReverse[static_cast<uint8_t>(text[i + k])];
            if (v < 0)
                return std::nullopt; // also a "=" anywhere but the end
            n = (n << 6) | static_cast<uint32_t>(v);
        }
        // Bits past the last whole byte must be zero, so every text decodes from exactly one byte string.
        if ((pad == 1 && (n & 0xFF) != 0) || (pad == 2 && (n & 0xFFFF) != 0))
            return std::nullopt;
        out.push_back(static_cast<uint8_t>(n >> 16));
        if (pad < 2)
            out.push_back(static_cast<uint8_t>(n >> 8));
        if (pad < 1)
            out.push_back(static_cast<uint8_t>(n));
    }
    // Empty text arrives here too and yields an empty vector, not none.
    return out;
}

} // namespace engine
