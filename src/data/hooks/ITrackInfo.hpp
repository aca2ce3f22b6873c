#pragma once

#include <cstdint>

#include "data/hooks/Hook.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// What the run's settlement needs from the track manager: which stage was
// played and whether it was a challenge run. Installed by the run layer.
class ITrackInfo {
public:
    virtual ~ITrackInfo() = default;
    // The 0-based stage number the track holds.
    virtual int32_t StageNumber() const = 0;
    virtual bool IsChallengeMode() const = 0;
};

} // namespace zib
