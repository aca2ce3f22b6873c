/*
 * Carries a colour as four floats and converts it from bytes or text and back to bytes. Parse
 * sends text that starts with # to ParseHex and looks up other text in a table of names.
 * Arithmetic leaves the channels unclamped, so a sum can pass 1 until ToByte clamps it on the way
 * out.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math/Mathf.hpp"

namespace engine {

// Linear RGBA in 0..1, the colour every widget, text run and material shares.
struct Color {
    // The default is opaque white, which changes nothing when multiplied in as a tint.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // Tables and screens give colours as bytes (255, 255, 255, 100).
    static constexpr Color FromBytes(int r, int g, int b, int a = 255)
    {
        // Nothing is clamped here: 100 gives about 0.392 and 300 gives about 1.18.
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                static_cast<float>(a) / 255.0f};
    }

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // Not the pure (1, 1, 0): in bytes this is 255, 235, 4.
    static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    // "#RRGGBB", "#RRGGBBAA" or a colour name ("white", "red", "grey", ...).
    // Anything else gives none, so a typo in a text's markup is ignored
    // instead of turning the text black.
    static std::optional<Color> Parse(std::string_view text)
    {
        // The # alone picks the route: malformed hex gives none without trying the names, and hex
        // digits without # are not read as hex.
        if (!text.empty() && text.front() == '#')
            return ParseHex(text.substr(1));
        struct Named {
            std::string_view name;
            Color color;
        };
        // Names here must be lower case, since EqualsIgnoreCase lowers only the text being parsed.
        static constexpr Named kNames[] = {
            {"white", white()},  {"black", black()},     {"clear", clear()},   {"red", red()},
            {"green", green()},  {"blue", blue()},       {"yellow", yellow()}, {"cyan", cyan()},
            {"magenta", magenta()}, {"gray", gray()},    {"grey", gray()},
            {"orange", FromBytes(255, 165, 0)},         {"purple", FromBytes(128, 0, 128)},
            {"brown", FromBytes(165, 42, 42)},          {"lime", FromBytes(0, 255, 0)},
        };
        for (const Named& n : kNames) {
            if (EqualsIgnoreCase(text, n.name))
                return n.color;
        }
        return std::nullopt;
    }

    static Color Lerp(Color x, Color y, float t)
    {
        // Keeps the result between the two ends: t = 2 gives y, not a colour beyond it.
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    // Component-wise product: how a tint is applied to a widget's own colour.
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too: opaque white times 0.5 is also half transparent.
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }

    // Within one step of an 8-bit channel, so colours read back from bytes compare equal.
    bool operator==(Color o) const
    {
        // Half a byte step, about 0.00196. Equality is therefore not transitive: x may equal y and
        // y equal z while x differs from z.
        constexpr float tol = 0.5f / 255.0f;
        return Mathf::Abs(r - o.r) <= tol && Mathf::Abs(g - o.g) <= tol && Mathf::Abs(b - o.b) <= tol &&
               Mathf::Abs(a - o.a) <= tol;
    }
    bool operator!=(Color o) const { return !(*this == o); }

    // Bytes rounded to nearest, for readbacks and the renderer.
    std::uint8_t r8() const { return ToByte(r); }
    std::uint8_t g8() const { return ToByte(g); }
    std::uint8_t b8() const { return ToByte(b); }
    std::uint8_t a8() const { return ToByte(a); }

private:
    // Clamping comes before the narrowing cast; without it 1.2 would become 306 and wrap round to
    // 50.
    static std::uint8_t ToByte(float v)
    {
        return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
    }

    // Returns -1 for a character that is no hex digit, which ParseHex must test before combining
    // digits.
    static constexpr int HexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    static std::optional<Color> ParseHex(std::string_view hex)
    {
        // Only even lengths pass, so reading hex[i + 1] in the loop stays inside the text.
        if (hex.size() != 6 && hex.size() != 8)
            return std::nullopt;
        // Alpha starts at 255, so six digits give an opaque colour and only an eight digit text
        // overwrites it.
        int bytes[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            int hi = HexDigit(hex[i]);
            int lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            // The first digit is the high one: "80" gives 8 * 16 + 0 = 128.
            bytes[i / 2] = hi * 16 + lo;
        }
        return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }

    // Lowers A to Z in x only, so y must already be lower case; other characters have to match
    // exactly.
    static constexpr bool EqualsIgnoreCase(std::string_view x, std::string_view y)
    {
        if (x.size() != y.size())
            return false;
        for (std::size_t i = 0; i < x.size(); ++i) {
            char cx = x[i] >= 'A' && x[i] <= 'Z' ? static_cast<char>(x[i] - 'A' + 'a') : x[i];
            if (cx != y[i])
                return false;
        }
        return true;
    }
};

} // namespace engine
