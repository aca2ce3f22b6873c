#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "library/GameNamespace.hpp"

namespace zib {

// Numbers read from tables, stored values and downloaded text. The rules are
// those our tables are written to: white space (space, tab, CR, LF, VT, FF) around
// the number is allowed, an optional sign, decimal digits; floats take a
// decimal point and an exponent. Parsing never depends on the process locale
// and reports failure instead of throwing; out-of-range values fail too.
class NumberText {
public:
    static std::optional<int32_t> ParseInt32(std::string_view text);
    static std::optional<int64_t> ParseInt64(std::string_view text);
    // Finite values only: a table that says "nan" or "inf" is a fault of the data.
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);

    static bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    static std::string_view Trim(std::string_view text);
};

} // namespace zib
