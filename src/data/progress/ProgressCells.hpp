#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "library/GameNamespace.hpp"

namespace zib {

// Cell rules shared by the achievement and mission tables.
class ProgressCells {
public:
    // A USERTASK_EVENT_TYPE name or number that a task can listen for
    // (0..28; MAX is only a bound).
    static std::optional<int32_t> ParseEventType(std::string_view cell);
    // ';'-separated whole numbers, empty entries dropped; none when any is not one.
    static std::optional<std::vector<int64_t>> ParseInt64List(std::string_view cell);
    static std::optional<std::vector<int32_t>> ParseInt32List(std::string_view cell);
};

} // namespace zib
