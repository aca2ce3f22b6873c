#pragma once

#include "ui/frame/ScreenFronts.hpp"

namespace zib {

// The screens' view of the ad manager (Hook<IAdManager>): each call goes to the live AdManager; with none
// alive a rewarded ad answers NOFILL and an interstitial ends at once, so no screen waits for ever.
class AdManagerFront final : public IAdManager {
public:
    void CheckAndShowRewardAds(RewardCallback callBack) override;
    void CheckAndShowInterstitialAds(InterstitialCallback callBack) override;

    static void Install();
};

} // namespace zib
