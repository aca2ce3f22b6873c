/*
 * Turns trimmed text into integers or finite floats, refusing the whole text if any character is
 * left over. The public parsers only pick the type for two shared templates, one written out for
 * integers and one built on std::from_chars, so a rule changed in a template reaches both widths.
 */
#include "library/util/NumberText.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace zib {

namespace {

template <class T>
std::optional<T> ParseInteger(std::string_view text)
{
    std::string_view s = NumberText::Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Refuses an empty text, a lone sign and a second sign such as "+-5".
    if (s.empty() || s.front() < '0' || s.front() > '9')
        return std::nullopt;
    // Accumulate as a negative number so the most negative value fits.
    T value = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        T digit = static_cast<T>(c - '0');
        // Shifts by ten, then subtracts the digit: "42" goes 0, -4, -42. Either step leaving T's
        // range fails the parse.
        if (__builtin_mul_overflow(value, T{10}, &value) || __builtin_sub_overflow(value, digit, &value))
            return std::nullopt;
    }
    if (!negative) {
        // The minimum has no positive twin: for int32_t, "2147483648" gets this far as -2147483648
        // and is refused here.
        if (value == std::numeric_limits<T>::min())
            return std::nullopt;
        value = -value;
    }
    return value;
}

template <class T>
std::optional<T> ParseReal(std::string_view text)
{
    std::string_view s = NumberText::Trim(text);
    // from_chars takes no leading '+'; a second sign after it is refused below.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '+' || s.front() == '-'))
            return std::nullopt;
    }
    if (s.empty())
        return std::nullopt;
    // Only the plain decimal form: no hex floats, no "inf" or "nan".
    for (char c : s) {
        bool ok = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
        if (!ok)
            return std::nullopt;
    }
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // from_chars stops at the first character that does not fit, so "1.2.3" parses as 1.2 and is
    // caught by the end check.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::string_view NumberText::Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<int32_t> NumberText::ParseInt32(std::string_view text) { return ParseInteger<int32_t>(text); }
std::optional<int64_t> NumberText::ParseInt64(std::string_view text) { return ParseInteger<int64_t>(text); }
std::optional<float> NumberText::ParseFloat(std::string_view text) { return ParseReal<float>(text); }
std::optional<double> NumberText::ParseDouble(std::string_view text) { return ParseReal<double>(text); }

} // namespace zib
