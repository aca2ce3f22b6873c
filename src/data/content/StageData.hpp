/*
 * Plain record that StageDataManager fills from one table row and shares through its list and map.
 */
#pragma once

#include <cstdint>
#include <string>

#include "data/content/ContentTypes.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// One numbered stage.
class StageData {
public:
    int32_t id_ = 0;
    std::string stage_name_;
    CLEAR_CONDITION_TYPE ClearType = CLEAR_CONDITION_TYPE::NONE;
};

} // namespace zib
