#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/table/CSV2ClassBase.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// A word of the daily word mission; its letters appear one by one in runs.
class DailyMissionData : public CSV2ClassBase {
public:
    std::span<const CsvField> Fields() const override;

    int32_t ID = 0;
    std::string Text;
};

} // namespace zib
