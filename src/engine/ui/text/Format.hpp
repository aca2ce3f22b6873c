#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// One argument of Format: a 64-bit integer, a float or double, or a string (viewed, so
// it must outlive the call, as any argument of a function call does).
class FormatArg {
public:
    enum class Kind : uint8_t { Signed, Unsigned, Float, Double, String };

    template <class T>
        requires(std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, char> &&
                 !std::is_same_v<T, bool>)
    FormatArg(T v) : m_kind(Kind::Signed), m_signed(v)
    {
    }
    template <class T>
        requires(std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, char> &&
                 !std::is_same_v<T, bool>)
    FormatArg(T v) : m_kind(Kind::Unsigned), m_unsigned(v)
    {
    }
    FormatArg(double v) : m_kind(Kind::Double), m_double(v) {}
    // Kept as a float, so 1.1f prints as 1.1 rather than the digits of its double.
    FormatArg(float v) : m_kind(Kind::Float), m_float(v) {}
    FormatArg(std::string_view v) : m_kind(Kind::String), m_string(v) {}
    FormatArg(const std::string& v) : m_kind(Kind::String), m_string(v) {}
    FormatArg(const char* v) : m_kind(Kind::String), m_string(v ? std::string_view(v) : std::string_view()) {}
    // A bool or a char would print as a number; say what is meant instead.
    FormatArg(bool) = delete;
    FormatArg(char) = delete;

    Kind kind() const { return m_kind; }
    int64_t AsSigned() const { return m_signed; }
    uint64_t AsUnsigned() const { return m_unsigned; }
    float AsFloat() const { return m_float; }
    double AsDouble() const { return m_double; }
    std::string_view AsString() const { return m_string; }

private:
    Kind m_kind;
    union {
        int64_t m_signed;
        uint64_t m_unsigned;
        float m_float;
        double m_double;
    };
    std::string_view m_string;
};

// Composite formatting as phrase texts write it: "{0}", "{1}", ... insert the
// arguments. After a colon:
//   0, 00, 000, ...  at least that many digits (up to 32), zero padded (-05); a
//                    float or double is rounded to a whole number first;
//   N0, N1 ... N15   digit groups of three with ",", then that many decimals
//                    with "." (N alone is N2), whatever the process locale.
// Rounding works on the shortest decimal form of the value (the digits a plain
// "{0}" shows), halves away from zero: 2.5 -> 3, 2.675 -> 2.68 with N2. A
// value that rounds to zero has no minus sign.
// "{{" and "}}" are literal braces. Phrase texts are downloaded, so nothing
// here fails or reads outside its inputs:
//   - an item whose index has no argument renders as nothing;
//   - an item that is not well formed ("{x}", "{0", "{}", "{ 0}", "{0,5}") is
//     kept as written, and so is a lone "}";
//   - an unknown format after the colon renders the argument as if there were none;
//   - a string argument ignores the format after the colon.
// Plain floats and doubles print the shortest digits that read back the same,
// in fixed notation while the decimal exponent is above -5 and below 15 (7 for
// a float), else as "1.5E+15" / "1E-05" ("0.1", "2.5", "100000", "1E+21");
// NaN and infinities print as "NaN", "Infinity", "-Infinity".
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);
// Appends to out instead, reusing its storage.
void FormatArgsTo(std::string& out, std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(format, list);
    }
}

// The nearest whole number, an exact half going to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -0.5 -> 0), the way percentages on the screens are
// rounded. Independent of the floating-point rounding mode; NaN gives 0 and
// values beyond the 64-bit range give its ends.
int64_t RoundHalfToEven(double value);

} // namespace engine
