#pragma once

#include <cstdint>
#include <memory>

#include "data/hooks/Hook.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Sprite;
}

namespace zib {

// The pictures that data objects hand to screens: item icons from the model
// and icon cache, tier icons from the shared UI sprite set. Installed by the
// run and UI layers; none without one.
class IIconLookup {
public:
    virtual ~IIconLookup() = default;
    virtual std::shared_ptr<const Sprite> GetItemIcon(int32_t itemID) = 0;
    // The icon of achievement tier index (0 bronze, 1 silver, 2 gold).
    virtual std::shared_ptr<const Sprite> GetSubAchievement(int32_t index) = 0;
};

} // namespace zib
