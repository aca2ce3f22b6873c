#pragma once

#include <cstdint>
#include <functional>

#include "data/hooks/Hook.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// How a rewarded ad ended. The ad manager of the platform layer uses this
// same enumeration for its results.
enum class eRewardAdResult : int32_t { NONE = 0, SUCCESS = 1, FAIL = 2, NOFILL = 3 };

// The UI's rewarded-ad front: busy indicator, offline notice, music, then the
// ad. Installed by the UI layer.
class IRewardAdFront {
public:
    using ON_REWARD_AD_RESULT = std::function<void(eRewardAdResult)>;

    virtual ~IRewardAdFront() = default;
    // Shows an ad; the result reaches callBack later on the main thread.
    // Offline the player sees the network notice and callBack is never called.
    virtual void ShowAdRewardVideo(ON_REWARD_AD_RESULT callBack, bool isSound) = 0;
};

} // namespace zib
