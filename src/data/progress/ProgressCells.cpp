#include "data/progress/ProgressCells.hpp"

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

std::optional<std::vector<int64_t>> ProgressCells::ParseInt64List(std::string_view cell)
{
    std::vector<int64_t> values;
    for (std::string_view piece : StringUtil::Split(cell, ";")) {
        std::optional<int64_t> v = NumberText::ParseInt64(piece);
        if (!v)
            return std::nullopt;
        values.push_back(*v);
    }
    return values;
}

std::optional<std::vector<int32_t>> ProgressCells::ParseInt32List(std::string_view cell)
{
    std::vector<int32_t> values;
    for (std::string_view piece : StringUtil::Split(cell, ";")) {
        std::optional<int32_t> v = NumberText::ParseInt32(piece);
        if (!v)
            return std::nullopt;
        values.push_back(*v);
    }
    return values;
}

} // namespace zib
