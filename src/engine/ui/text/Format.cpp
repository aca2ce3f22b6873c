#include "engine/ui/text/Format.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace engine {

namespace {

// Longer zero patterns and more decimals than any screen needs are treated as
// unknown formats, which keeps the output of one item bounded.
constexpr std::size_t kMaxZeroPattern = 32;
constexpr int kMaxDecimals = 15;
// An index needs no more digits than this; longer ones still parse, as no argument.
constexpr int kMaxIndexDigits = 9;

struct Spec {
    enum class Kind { None, Zeros, Grouped } kind = Kind::None;
    int minDigits = 1;
    int decimals = 0;
};

Spec ParseSpec(std::string_view text)
{
    Spec spec;
    if (text.empty())
        return spec;
    if (text.size() <= kMaxZeroPattern && text.find_first_not_of('0') == std::string_view::npos) {
        spec.kind = Spec::Kind::Zeros;
        spec.minDigits = static_cast<int>(text.size());
        return spec;
    }
    if (text[0] == 'N' || text[0] == 'n') {
        std::string_view digits = text.substr(1);
        if (digits.empty()) {
            spec.kind = Spec::Kind::Grouped;
            spec.decimals = 2;
            return spec;
        }
        int decimals = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), decimals);
        if (ec == std::errc() && end == digits.data() + digits.size() && decimals >= 0 && decimals <= kMaxDecimals) {
            spec.kind = Spec::Kind::Grouped;
            spec.decimals = decimals;
        }
    }
    return spec;
}

// A number as a sign, whole digits and decimal digits, the form every spec is
// rendered from.
struct Decimal {
    bool negative = false;
    std::string_view whole;
    std::string_view fraction;
};

// Integer digits into buf; buf needs 20 bytes.
Decimal IntegerDecimal(bool negative, uint64_t magnitude, char* buf)
{
    auto [end, ec] = std::to_chars(buf, buf + 20, magnitude);
    (void)ec;
    return {negative, std::string_view(buf, static_cast<std::size_t>(end - buf)), {}};
}

// The shortest fixed-point digits of a float or double, rounded to `decimals`
// places half away from zero. buf must hold kFloatBuffer bytes: the shortest
// fixed form of any double (about 330 characters) plus the rounding carry.
constexpr std::size_t kFloatBuffer = 400;

// Adds one unit in the last place of the digits [begin, end); true if it
// carried out of the first digit.
bool Increment(char* begin, char* end)
{
    for (char* p = end; p-- != begin;) {
        if (*p != '9') {
            ++*p;
            return false;
        }
        *p = '0';
    }
    return true;
}

template <class T>
Decimal FloatDecimal(T value, int decimals, char* buf)
{
    // buf[0] stays free for a carry out of the leading digit.
    char* const first = buf + 1;
    auto [end, ec] = std::to_chars(first, buf + kFloatBuffer, value, std::chars_format::fixed);
    if (ec != std::errc())
        return {false, "0", {}};
    Decimal d;
    char* whole = first;
    if (*whole == '-') {
        d.negative = true;
        ++whole;
    }
    char* wholeEnd = whole;
    while (wholeEnd != end && *wholeEnd != '.')
        ++wholeEnd;
    char* fraction = wholeEnd == end ? end : wholeEnd + 1;
    char* fractionEnd = end;
    const std::ptrdiff_t keep = decimals;
    if (fractionEnd - fraction > keep) {
        const bool up = fraction[keep] >= '5';
        fractionEnd = fraction + keep;
        // The carry runs through the kept decimals into the whole digits; the
        // byte before the whole digits (the free one, or the sign already
        // recorded) takes a new leading 1.
        if (up && Increment(fraction, fractionEnd) && Increment(whole, wholeEnd)) {
            --whole;
            *whole = '1';
        }
    }
    d.whole = std::string_view(whole, static_cast<std::size_t>(wholeEnd - whole));
    d.fraction = std::string_view(fraction, static_cast<std::size_t>(fractionEnd - fraction));
    return d;
}

bool IsZero(const Decimal& d)
{
    return d.whole.find_first_not_of('0') == std::string_view::npos &&
           d.fraction.find_first_not_of('0') == std::string_view::npos;
}

void AppendGrouped(std::string& out, std::string_view whole)
{
    const std::size_t n = whole.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out.push_back(',');
        out.push_back(whole[i]);
    }
}

void AppendDecimal(std::string& out, Decimal d, const Spec& spec)
{
    if (d.negative && !IsZero(d))
        out.push_back('-');
    switch (spec.kind) {
    case Spec::Kind::Zeros:
        for (std::size_t k = d.whole.size(); k < static_cast<std::size_t>(spec.minDigits); ++k)
            out.push_back('0');
        out.append(d.whole);
        break;
    case Spec::Kind::Grouped:
        AppendGrouped(out, d.whole);
        if (spec.decimals > 0) {
            out.push_back('.');
            out.append(d.fraction);
            for (std::size_t k = d.fraction.size(); k < static_cast<std::size_t>(spec.decimals); ++k)
                out.push_back('0');
        }
        break;
    case Spec::Kind::None:
        out.append(d.whole);
        if (!d.fraction.empty()) {
            out.push_back('.');
            out.append(d.fraction);
        }
        break;
    }
}

// The shortest digits that read back the same value, placed the way the usual
// composite formatting places them: fixed notation while the decimal exponent
// is above -5 and below the type's precision (15 digits for a double, 7 for a
// float), else "d.dddE+XX" with at least two exponent digits: 100000 ->
// "100000", 1e15 -> "1E+15", 0.0001 -> "0.0001", 0.00001 -> "1E-05".
template <class T>
void AppendShortest(std::string& out, T value, char* buf)
{
    constexpr int kPrecision = std::is_same_v<T, float> ? 7 : 15;
    auto [end, ec] = std::to_chars(buf, buf + kFloatBuffer, value, std::chars_format::scientific);
    if (ec != std::errc())
        return;
    // "-d.ddde+XX": split into sign, digits and exponent.
    const char* p = buf;
    if (*p == '-') {
        out.push_back('-');
        ++p;
    }
    char digits[24];
    int count = 0;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.' && count < static_cast<int>(sizeof digits))
            digits[count++] = *p;
    int exponent = 0;
    if (p < end) {
        const char* e = p + 1;
        if (*e == '+')
            ++e;
        std::from_chars(e, end, exponent);
    }
    if (count == 1 && digits[0] == '0') {
        out.push_back('0');
        return;
    }
    if (exponent > -5 && exponent < kPrecision) {
        if (exponent < 0) {
            out.append("0.");
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out.append(digits, static_cast<std::size_t>(count));
        } else if (count <= exponent + 1) {
            out.append(digits, static_cast<std::size_t>(count));
            out.append(static_cast<std::size_t>(exponent + 1 - count), '0');
        } else {
            out.append(digits, static_cast<std::size_t>(exponent + 1));
            out.push_back('.');
            out.append(digits + exponent + 1, static_cast<std::size_t>(count - exponent - 1));
        }
        return;
    }
    out.push_back(digits[0]);
    if (count > 1) {
        out.push_back('.');
        out.append(digits + 1, static_cast<std::size_t>(count - 1));
    }
    out.push_back('E');
    out.push_back(exponent < 0 ? '-' : '+');
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10)
        out.push_back('0');
    char exp[8];
    auto [expEnd, expEc] = std::to_chars(exp, exp + sizeof exp, magnitude);
    if (expEc == std::errc())
        out.append(exp, expEnd);
}

template <class T>
void AppendFloat(std::string& out, T value, const Spec& spec)
{
    if (std::isnan(value)) {
        out.append("NaN");
        return;
    }
    if (std::isinf(value)) {
        out.append(value < 0 ? "-Infinity" : "Infinity");
        return;
    }
    char buf[kFloatBuffer];
    if (spec.kind == Spec::Kind::None) {
        AppendShortest(out, value, buf);
        return;
    }
    AppendDecimal(out, FloatDecimal(value, spec.decimals, buf), spec);
}

void AppendArg(std::string& out, const FormatArg& arg, std::string_view specText)
{
    if (arg.kind() == FormatArg::Kind::String) {
        out.append(arg.AsString());
        return;
    }
    const Spec spec = ParseSpec(specText);
    char buf[24];
    switch (arg.kind()) {
    case FormatArg::Kind::Signed: {
        const int64_t v = arg.AsSigned();
        // Negating in unsigned arithmetic keeps INT64_MIN defined.
        const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        AppendDecimal(out, IntegerDecimal(v < 0, magnitude, buf), spec);
        break;
    }
    case FormatArg::Kind::Unsigned:
        AppendDecimal(out, IntegerDecimal(false, arg.AsUnsigned(), buf), spec);
        break;
    case FormatArg::Kind::Float:
        AppendFloat(out, arg.AsFloat(), spec);
        break;
    case FormatArg::Kind::Double:
        AppendFloat(out, arg.AsDouble(), spec);
        break;
    case FormatArg::Kind::String:
        break;
    }
}

struct Item {
    std::size_t end = 0; // one past the closing brace
    std::size_t index = 0;
    bool hasArgument = false;
    std::string_view spec;
};

// Reads "{digits}" or "{digits:spec}" at the brace at `open`; false if it is not one.
bool ParseItem(std::string_view format, std::size_t open, std::size_t argCount, Item& item)
{
    std::size_t i = open + 1;
    const std::size_t digitsBegin = i;
    std::size_t index = 0;
    bool tooLong = false;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        if (i - digitsBegin < static_cast<std::size_t>(kMaxIndexDigits))
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
        else
            tooLong = true;
        ++i;
    }
    if (i == digitsBegin || i >= format.size())
        return false;
    std::string_view spec;
    if (format[i] == ':') {
        const std::size_t specBegin = i + 1;
        const std::size_t close = format.find_first_of("{}", specBegin);
        if (close == std::string_view::npos || format[close] != '}')
            return false;
        spec = format.substr(specBegin, close - specBegin);
        i = close;
    }
    if (format[i] != '}')
        return false;
    item.end = i + 1;
    item.index = index;
    item.hasArgument = !tooLong && index < argCount;
    item.spec = spec;
    return true;
}

} // namespace

void FormatArgsTo(std::string& out, std::string_view format, std::span<const FormatArg> args)
{
    std::size_t i = 0;
    while (i < format.size()) {
        const std::size_t brace = format.find_first_of("{}", i);
        if (brace == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        out.append(format.substr(i, brace - i));
        const bool doubled = brace + 1 < format.size() && format[brace + 1] == format[brace];
        if (doubled) {
            out.push_back(format[brace]);
            i = brace + 2;
            continue;
        }
        Item item;
        if (format[brace] == '{' && ParseItem(format, brace, args.size(), item)) {
            if (item.hasArgument)
                AppendArg(out, args[item.index], item.spec);
            i = item.end;
            continue;
        }
        // Not an item: the brace is shown as written and reading goes on after it.
        out.push_back(format[brace]);
        i = brace + 1;
    }
}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args)
{
    std::string out;
    out.reserve(format.size() + 16);
    FormatArgsTo(out, format, args);
    return out;
}

int64_t RoundHalfToEven(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exact in a double; anything at or past it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit)
        return std::numeric_limits<int64_t>::max();
    if (value <= -kLimit)
        return std::numeric_limits<int64_t>::min();
    const double floor = std::floor(value);
    // Exact: value and its floor are less than one apart.
    const double rest = value - floor;
    int64_t result = static_cast<int64_t>(floor);
    if (rest > 0.5 || (rest == 0.5 && (result & 1) != 0))
        ++result;
    return result;
}

} // namespace engine
