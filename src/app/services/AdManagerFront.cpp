/*
 * Forwards the screens' ad requests to the AdManager and answers them itself when there is none.
 * The instance is looked up on each call and not stored, so the front holds no pointer that could
 * outlive the manager.
 */
#include "app/services/AdManagerFront.hpp"

#include <memory>

#include "app/services/AdManager.hpp"
#include "data/hooks/Hook.hpp"

namespace zib {

void AdManagerFront::CheckAndShowRewardAds(RewardCallback callBack)
{
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        // Runs before this call returns, so a caller must be ready for its answer at once.
        if (callBack)
            callBack(eRewardAdResult::NOFILL);
        return;
    }
    // The two result enums are separate types converted by number, so their values have to stay
    // equal.
    ads->CheckAndShowRewardAds([callBack = std::move(callBack)](AdManager::eRewardAdResult result) {
        if (callBack)
            callBack(static_cast<eRewardAdResult>(static_cast<int32_t>(result)));
    });
}

void AdManagerFront::CheckAndShowInterstitialAds(InterstitialCallback callBack)
{
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        if (callBack)
            callBack();
        return;
    }
    ads->CheckAndShowInterstitialAds(std::move(callBack));
}

void AdManagerFront::Install() { Hook<IAdManager>::Install(std::make_shared<AdManagerFront>()); }

} // namespace zib
