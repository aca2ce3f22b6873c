/*
 * Builds a string from mixed pieces: StrCat passes its arguments, left to right, to the
 * AppendPiece overload that fits each type, and they all append to one buffer.
 */
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

namespace detail {

inline void AppendPiece(std::string& out, std::string_view s) { out.append(s); }
// Without this overload a C string would convert to bool rather than to string_view. Null gives a
// printable text.
inline void AppendPiece(std::string& out, const char* s) { out.append(s ? s : "(null)"); }
inline void AppendPiece(std::string& out, const std::string& s) { out.append(s); }
inline void AppendPiece(std::string& out, char c) { out.push_back(c); }
inline void AppendPiece(std::string& out, bool b) { out.append(b ? "true" : "false"); }

// bool and char keep their own overloads; uint8_t is a different type from char, so 65 gives "65"
// and not "A".
template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
void AppendPiece(std::string& out, T value)
{
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec == std::errc())
        out.append(buf, end);
}

template <class T>
    requires std::is_enum_v<T>
void AppendPiece(std::string& out, T value)
{
    AppendPiece(out, static_cast<std::underlying_type_t<T>>(value));
}

} // namespace detail

// Joins pieces into one string. Numbers are written with std::to_chars, so the
// text never depends on the process locale.
template <class... Args>
std::string StrCat(const Args&... args)
{
    std::string out;
    (detail::AppendPiece(out, args), ...);
    return out;
}

} // namespace engine
