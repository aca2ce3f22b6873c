#pragma once

#include <string_view>

#include "library/GameNamespace.hpp"

namespace zib {

// Folders of the models, loaded by path from the assets.
class ModelPath {
public:
    static constexpr std::string_view CHARACTER = "ArtResources/Prefabs/Character/";
    static constexpr std::string_view VEHICLE = "ArtResources/Prefabs/Wing/";
    static constexpr std::string_view ITEM = "ArtResources/Prefabs/Item/";
    static constexpr std::string_view TOY = "ArtResources/Prefabs/Toy/";
};

} // namespace zib
