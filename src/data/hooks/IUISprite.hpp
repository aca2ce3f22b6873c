#pragma once

#include <cstdint>

#include "data/hooks/Hook.hpp"
#include "engine/ui/Sprite.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The shared UI sprite set, as data objects hand pictures to screens.
// Installed by the UI layer; no picture without it.
class IUISprite {
public:
    virtual ~IUISprite() = default;
    // The icon of achievement tier index (0 bronze, 1 silver, 2 gold).
    virtual Sprite GetSubAchievement(int32_t index) const = 0;
};

} // namespace zib
