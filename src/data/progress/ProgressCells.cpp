/*
 * Turns table cells into event type numbers or number lists, giving nullopt for a cell that cannot
 * be read. Both list parsers share one template and differ only in the number parser they pass in.
 */
#include "data/progress/ProgressCells.hpp"

#include <algorithm>

#include "data/progress/UserTaskTypes.hpp"
#include "library/util/NumberText.hpp"
#include "library/util/StringUtil.hpp"

namespace zib {

std::optional<int32_t> ProgressCells::ParseEventType(std::string_view cell)
{
    std::optional<USERTASK_EVENT_TYPE> e = EnumNames::Parse(cell, kUserTaskEventTypeNames);
    if (!e || *e == USERTASK_EVENT_TYPE::MAX)
        return std::nullopt;
    return static_cast<int32_t>(*e);
}

namespace {

// The ';'-separated numbers of a cell in one vector sized up front.
template <class T, class Parse>
std::optional<std::vector<T>> ParseList(std::string_view cell, Parse parse)
{
    std::vector<T> values;
    // The piece count is at most the separators plus one, so "5;10;20" reserves three places and
    // the vector never has to grow.
    values.reserve(static_cast<size_t>(std::count(cell.begin(), cell.end(), ';')) + 1);
    const bool read = StringUtil::ForEachPiece(cell, ";", [&](std::string_view piece) {
        std::optional<T> v = parse(piece);
        if (v)
            values.push_back(*v);
        // One unreadable piece fails the whole cell, so a typing error cannot pass as a shorter
        // list.
        return v.has_value();
    });
    if (!read)
        return std::nullopt;
    return values;
}

} // namespace

std::optional<std::vector<int64_t>> ProgressCells::ParseInt64List(std::string_view cell)
{
    return ParseList<int64_t>(cell, [](std::string_view piece) { return NumberText::ParseInt64(piece); });
}

std::optional<std::vector<int32_t>> ProgressCells::ParseInt32List(std::string_view cell)
{
    return ParseList<int32_t>(cell, [](std::string_view piece) { return NumberText::ParseInt32(piece); });
}

} // namespace zib
