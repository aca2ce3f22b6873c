#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "engine/core/DateTime.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// One entry of the table of stored values that the cloud save keeps: the
// value as its typed stored value holds it. After a cloud load the entries are
// what the snapshot reader made of the JSON (numbers as 64-bit integers, dates
// as text); the stored values convert them back when they are created.
using LocalDataValue = std::variant<int32_t, int64_t, DateTime, std::string>;
using LocalDatas = std::map<std::string, LocalDataValue, std::less<>>;

} // namespace zib
