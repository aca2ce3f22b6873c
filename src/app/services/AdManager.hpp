#pragma once

#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/platform/AdService.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// Loads one rewarded and one interstitial ad and shows them when asked, waiting
// up to 10 s of game time for one that is still loading. Kept across scene
// loads; the first one created wins, later ones destroy their object.
class AdManager final : public engine::Component, public engine::SceneInstance<AdManager> {
public:
    enum class eRewardAdResult { NONE = 0, SUCCESS = 1, FAIL = 2, NOFILL = 3 };

    using RewardCallback = std::function<void(eRewardAdResult)>;
    using InterstitialCallback = std::function<void()>;

    // Game seconds, so a paused game (time scale 0) waits for as long as it is paused.
    static constexpr float timeout_loading_ad = 10.0f;

    // The callback gets exactly one result. A second request while the first
    // still waits for an ad replaces the first one's callback and wait; one
    // made while a rewarded ad is on screen gets NOFILL at once.
    void CheckAndShowRewardAds(RewardCallback call_back);
    // The callback runs once the ad has closed, or failed to show, or once the
    // wait ended without an ad.
    void CheckAndShowInterstitialAds(InterstitialCallback call_back);

    bool isRewardAdReady() const;
    bool isInterstitialAdReady() const;

private:
    void Awake() override;

    void Init();
    void LoadRewardedAd();
    void LoadInterstitialAd();
    void LoadAd(engine::AdKind kind);
    engine::Routine WaitAndShow(engine::AdKind kind);
    void OnRewardedClosed(engine::AdShowResult result);
    void OnInterstitialClosed(engine::AdShowResult result);
    // Both paths below end in one of these; each takes the callback out before
    // calling it, so a callback runs at most once.
    void AnswerReward(eRewardAdResult result);
    void AnswerInterstitial();


    engine::AdService* admob_client = nullptr;
    InterstitialCallback interstitial_ads_callback;
    RewardCallback reward_ads_callback;
    bool need_to_stop_waiting = false;
    bool m_rewardOnScreen = false; // shown, its result not yet in

    engine::RoutineHandle m_rewardWait;
    engine::RoutineHandle m_interstitialWait;
};

} // namespace zib
