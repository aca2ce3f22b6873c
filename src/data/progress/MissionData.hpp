#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/table/CSV2ClassBase.hpp"
#include "data/progress/Mission.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// A row of the mission table. The loader fills the last two members once
// the row has passed its checks.
class MissionData : public CSV2ClassBase {
public:
    std::span<const CsvField> Fields() const override;

    int32_t SetIndex = 0;
    int32_t Index = 0;
    std::string EventType;
    std::string TargetItemIDList;
    std::string ResetEventType;
    int64_t CompleteCount = 0;
    int32_t SkipPrice = 0;
    std::string SkipType;

    int32_t eventTypeID = 0;
    Mission::SkipType skipType = Mission::SkipType::DIA;
};

} // namespace zib
