#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "library/GameNamespace.hpp"

namespace zib {

class StringUtil {
public:
    static constexpr std::string_view DEFAULT_DELIMITER_CHAR_LIST = ",";

    // Splits at any of the delimiter characters (a comma when none are given),
    // drops empty pieces and reads each piece as a 32-bit decimal integer, in
    // order. A piece that is not one is logged and the whole list is refused,
    // so a table loader can reject the cell instead of using half a list.
    static std::optional<std::vector<int32_t>> ConvertStrListToIntArray(
        std::string_view strList, std::string_view delimeterCharList = DEFAULT_DELIMITER_CHAR_LIST);

    // The pieces between the delimiters, empty ones dropped.
    static std::vector<std::string_view> Split(std::string_view text, std::string_view delimiterChars);
    // The same pieces handed to fn one by one, without a list; fn returning
    // false stops the walk, and then so does this (false).
    template <class Fn>
    static bool ForEachPiece(std::string_view text, std::string_view delimiterChars, Fn&& fn)
    {
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find_first_of(delimiterChars, start);
            if (end == std::string_view::npos)
                end = text.size();
            if (end > start && !fn(text.substr(start, end - start)))
                return false;
            start = end + 1;
        }
        return true;
    }

    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
};

} // namespace zib
