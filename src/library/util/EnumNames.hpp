#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "library/GameNamespace.hpp"
#include "library/util/NumberText.hpp"

namespace zib {

// One name of an enumeration as tables and stored texts spell it.
template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

// Name tables stand in for the reflection the data relies on: each enumeration
// that a table cell or a log line names keeps one table of its names.
class EnumNames {
public:
    // The value of a cell that holds one of the names (exact case) or a
    // decimal number; white space around it is ignored. A number must be one of
    // the table's values unless anyNumber is set (item ids may be any number).
    template <class Names, class E = std::remove_cvref_t<decltype(std::declval<const Names&>()[0].value)>>
    static std::optional<E> Parse(std::string_view text, const Names& names, bool anyNumber = false)
    {
        std::string_view s = NumberText::Trim(text);
        for (const EnumName<E>& n : names)
            if (n.name == s)
                return n.value;
        std::optional<int32_t> number = NumberText::ParseInt32(s);
        if (!number)
            return std::nullopt;
        E value = static_cast<E>(*number);
        if (anyNumber)
            return value;
        for (const EnumName<E>& n : names)
            if (n.value == value)
                return value;
        return std::nullopt;
    }

    // The name of a value, or the empty text for a value the table lacks.
    template <class E, class Names>
    static std::string_view NameOf(E value, const Names& names)
    {
        for (const EnumName<E>& n : names)
            if (n.value == value)
                return n.name;
        return {};
    }
};

} // namespace zib
