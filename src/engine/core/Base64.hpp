#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Base64 with the standard alphabet and "=" padding (RFC 4648, section 4).
class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    static std::string Encode(std::string_view bytes);
    // Strict: only the alphabet, the length a multiple of four, padding only at the end (at most two), and
    // the unused bits of the last group zero. None for anything else; no white space is skipped.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
    // True for a character of the alphabet (not the padding).
    static bool IsAlphabet(char c);
};

} // namespace engine
