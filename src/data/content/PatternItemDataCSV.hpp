#pragma once

#include <span>
#include <string>

#include "data/table/CSV2ClassBase.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// A row of the pattern-item table: what a pattern cell places on the track.
class PatternItemDataCSV : public CSV2ClassBase {
public:
    std::span<const CsvField> Fields() const override;

    std::string PatternName;
    std::string Type; // a ZibInGameObjectType name or number
    std::string PrefabName;
    float posY = 0.0f;
};

} // namespace zib
