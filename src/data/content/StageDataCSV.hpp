#pragma once

#include <span>
#include <string>

#include "data/table/CSV2ClassBase.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// A row of the stage table; every cell is text.
class StageDataCSV : public CSV2ClassBase {
public:
    std::span<const CsvField> Fields() const override;

    std::string ID; // an item-id cell; a number gives the number
    std::string STAGE; // the stage's display name
    std::string CLEAR_CONDITION_TYPE;
    std::string CON_1; // the three conditions are loaded, not used
    std::string CON_2;
    std::string CON_3;
};

} // namespace zib
