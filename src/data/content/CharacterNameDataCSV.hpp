#pragma once

#include <cstdint>
#include <span>

#include "data/content/DisplayStringCSV.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// A row of the character name table: a character id and the sixteen language columns.
class CharacterNameDataCSV : public DisplayStringCSV {
public:
    std::span<const CsvField> Fields() const override;

    int32_t CharacterID = 0;
};

} // namespace zib
