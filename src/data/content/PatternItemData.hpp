#pragma once

#include <string>

#include "data/content/ZibInGameObjectType.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// What one pattern cell places: the kind, the pooled template and its height
// above the track.
class PatternItemData {
public:
    std::string patternName;
    ZibInGameObjectType type = ZibInGameObjectType::None;
    std::string prefabName;
    float posY = 0.0f;
};

} // namespace zib
