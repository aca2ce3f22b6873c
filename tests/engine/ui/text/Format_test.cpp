/*
 * Checks the text formatter through tables of format, arguments and exact output, then its
 * variadic and appending forms and the rounding helper. Both tables go through `Apply`, which
 * hands the arguments over as a runtime list. The well-formed table fixes number styles and the
 * malformed one fixes what bad text turns into, since a bad format must still produce output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/text/Format.hpp"

using engine::Format;
using engine::FormatArg;
using engine::FormatArgs;
using engine::RoundHalfToEven;

namespace {

// `format` and `expected` are plain pointers, so any string built at run time must outlive the
// table that uses it.
struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

std::string Apply(const Case& c) { return FormatArgs(c.format, c.args); }

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
// Its magnitude is one more than `kMax`, so the formatter cannot simply negate it as a signed
// value to get the digits.
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

} // namespace

TEST(Format, WellFormedItems)
{
    // Several rows sit on either side of a limit. Without a format, a double turns to exponent
    // form at 1e15 and a float at 1e7, while on the small side 0.0001 stays plain and 0.00001 does
    // not. Rounding works on the shortest decimal form: 2.675 is stored slightly below that value,
    // yet gives 2.68. A carry may lengthen the number, as 999.995 becomes 1,000.00, and a negative
    // that rounds to zero loses its sign, as -0.4 becomes 00.
    const Case cases[] = {
        {"{0}", {5}, "5"},
        {"{0}/{1}", {3, 10}, "3/10"},
        {"{1} {0} {1}", {"a", "b"}, "b a b"},
        {"x {0}", {std::string_view("ride")}, "x ride"},
        {"{0}%", {66}, "66%"},
        {"no items", {1}, "no items"},
        {"", {1}, ""},
        // Zero padding, sign before the zeros.
        {"{0:00}", {5}, "05"},
        {"{0:00}", {123}, "123"},
        {"{0:00}", {-5}, "-05"},
        {"{0:0}", {0}, "0"},
        {"Bone{0:000}", {12}, "Bone012"},
        {"stage_{0:000}", {0}, "stage_000"},
        {"{0:00}:{1:00}:{2:00}", {5, 7, 59}, "05:07:59"},
        // Grouping never depends on the locale.
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N0}", {999}, "999"},
        {"{0:N0}", {1000}, "1,000"},
        {"{0:N0}", {-1234}, "-1,234"},
        {"{0:n0}", {0}, "0"},
        {"{0:N0} {1}", {int64_t{100}, "COIN"}, "100 COIN"},
        {"{0:N2}", {1234}, "1,234.00"},
        // 64-bit ends.
        {"{0}", {kMax}, "9223372036854775807"},
        {"{0}", {kMin}, "-9223372036854775808"},
        {"{0:N0}", {kMin}, "-9,223,372,036,854,775,808"},
        {"{0:00}", {kMin}, "-9223372036854775808"},
        {"{0}", {std::numeric_limits<uint64_t>::max()}, "18446744073709551615"},
        // Floating point: shortest form plain, half away from zero when rounded.
        {"{0}", {0.1}, "0.1"},
        {"{0}", {1.1f}, "1.1"},
        {"{0}", {2.5}, "2.5"},
        {"{0}", {1e21}, "1E+21"},
        {"{0}", {1e5}, "100000"},
        {"{0}", {123456789012345.0}, "123456789012345"},
        {"{0}", {1e15}, "1E+15"},
        {"{0}", {1234567890123456.0}, "1.234567890123456E+15"},
        {"{0}", {-2.5e20}, "-2.5E+20"},
        {"{0}", {1e300}, "1E+300"},
        {"{0}", {0.0001}, "0.0001"},
        {"{0}", {0.00001}, "1E-05"},
        {"{0}", {-0.000123}, "-0.000123"},
        {"{0}", {1234.5678}, "1234.5678"},
        {"{0}", {0.0}, "0"},
        {"{0}", {100000.0f}, "100000"},
        {"{0}", {1e7f}, "1E+07"},
        {"{0}", {1234567.0f}, "1234567"},
        {"{0:00}", {2.5}, "03"},
        {"{0:00}", {9.5}, "10"},
        {"{0:00}", {-0.4}, "00"},
        {"{0:00}", {-2.5}, "-03"},
        {"{0:N0}", {1234567.5}, "1,234,568"},
        {"{0:N2}", {1234.5}, "1,234.50"},
        {"{0:N2}", {2.675}, "2.68"},
        {"{0:N2}", {0.125}, "0.13"},
        {"{0:N2}", {999.995}, "1,000.00"},
        {"{0:N2}", {-0.004}, "0.00"},
        {"{0:N}", {1.5f}, "1.50"},
        {"{0:N0}", {1e20}, "100,000,000,000,000,000,000"},
        {"{0:0}", {5e-324}, "0"},
        {"{0}", {std::nan("")}, "NaN"},
        {"{0:N0}", {std::numeric_limits<double>::infinity()}, "Infinity"},
        {"{0:00}", {-std::numeric_limits<double>::infinity()}, "-Infinity"},
        // A string ignores the format after the colon.
        {"{0:00}", {"text"}, "text"},
        // Escapes.
        {"{{0}}", {5}, "{0}"},
        {"{{{0}}}", {5}, "{5}"},
        {"<color=#FFD800>{0}</color>{1}", {"WO", "RD"}, "<color=#FFD800>WO</color>RD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Apply(c), c.expected) << "format \"" << c.format << "\"";
}

TEST(Format, MalformedTextRendersWithoutFailing)
{
    // A named variable, because the table keeps only its `c_str()` pointer. Forty zeros is more
    // padding than is accepted, so the value prints plainly.
    const std::string tooManyZeros = "{0:" + std::string(40, '0') + "}";
    // The twenty-digit index does not fit in 64 bits and must not wrap round to a valid one. In
    // `{0:{1}}` the outer braces are not an item but the inner ones are, so argument 1 is still
    // filled in and gives `{0:2}`.
    const Case cases[] = {
        // An index with no argument renders as nothing.
        {"[{1}]", {1}, "[]"},
        {"[{0}]", {}, "[]"},
        {"[{99999999999999999999}]", {1}, "[]"},
        {"[{3:N0}]", {1, 2}, "[]"},
        // Not an item: kept as written.
        {"{0", {1}, "{0"},
        {"{", {1}, "{"},
        {"}", {1}, "}"},
        {"a}b", {1}, "a}b"},
        {"{x}", {1}, "{x}"},
        {"{}", {1}, "{}"},
        {"{ 0}", {1}, "{ 0}"},
        {"{0 }", {1}, "{0 }"},
        {"{0,5}", {1}, "{0,5}"},
        {"{-1}", {1}, "{-1}"},
        {"{0:00", {1}, "{0:00"},
        {"{0:{1}}", {1, 2}, "{0:2}"},
        {"{{0}", {1}, "{0}"},
        // Unknown formats print the value as if there were none.
        {"{0:X}", {255}, "255"},
        {"{0:N99}", {5}, "5"},
        {"{0:N-1}", {5}, "5"},
        {"{0:#,##0}", {1234}, "1234"},
        {tooManyZeros.c_str(), {5}, "5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Apply(c), c.expected) << "format \"" << c.format << "\"";
}

TEST(Format, VariadicFormAndAppending)
{
    const std::string name = "COIN";
    EXPECT_EQ(Format("{0} {1} {2} {3} {4}", 1, 2u, int64_t{-3}, "x", name), "1 2 -3 x COIN");
    EXPECT_EQ(Format("{{}}"), "{}");
    // Starts with text already in it, to show that `FormatArgsTo` appends and does not overwrite.
    std::string out = "score ";
    const FormatArg args[] = {1234567};
    engine::FormatArgsTo(out, "{0:N0}", args);
    EXPECT_EQ(out, "score 1,234,567");
}

TEST(Format, RoundHalfToEven)
{
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Two rows rule out adding 0.5 and
    // taking the floor: 0.49999999999999994 + 0.5 is 1.0 in double arithmetic, and
    // 4503599627370497 + 0.5 lands on the next even integer. NaN gives 0, and values beyond the
    // 64-bit range stop at its ends, where a bare cast would be undefined.
    struct {
        double value;
        int64_t expected;
    } const cases[] = {
        {2.5, 2},     {3.5, 4},     {-0.5, 0},  {-1.5, -2}, {0.49999999999999994, 0}, {66.66666, 67},
        {100.0 / 3.0 * 3.0, 100},   {2.4999, 2}, {-2.5001, -3},
        {std::nan(""), 0},          {1e300, std::numeric_limits<int64_t>::max()},
        {-1e300, std::numeric_limits<int64_t>::min()},
        {4503599627370497.0, 4503599627370497},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfToEven(c.value), c.expected) << c.value;
}
