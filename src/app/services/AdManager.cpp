/*
 * Loads ads through the platform's ad service and shows them on request. A request stores its
 * callback and starts a WaitAndShow routine, which polls until an ad is ready, gives up, or shows
 * it. The close handlers then answer the caller and load the next ad of that kind. Service
 * callbacks hold a Ref to the manager and test it first, because they can arrive after the manager
 * is gone.
 */
#include "app/services/AdManager.hpp"

#include <utility>

#include "app/services/FirebaseAnalyticsEvent.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Services.hpp"

namespace zib {

using engine::AdKind;
using engine::AdShowResult;
using engine::Log;

void AdManager::Awake()
{
    Log::Info("AdManager Awake");
    // A second manager leaves before Init, so it never starts the ad service or loads ads of its
    // own.
    if (!ClaimInstance(this)) {
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    Init();
}

void AdManager::Init()
{
    Log::Info("AdManager Init");
    // Set before Initialize, because LoadAd does nothing while this is null and the callback below
    // loads both kinds.
    admob_client = &engine::Services::GetAdService();
    engine::Ref<AdManager> self(this);
    admob_client->Initialize([self](bool ok, const std::string& message) {
        if (!self)
            return;
        if (!ok) {
            Log::Warning("Failed to init ", message);
            return;
        }
        Log::Info("Advertesment platfrom is ready to be used.");
        self->LoadRewardedAd();
        self->LoadInterstitialAd();
    });
}

bool AdManager::isRewardAdReady() const { return admob_client && admob_client->IsReady(AdKind::Rewarded); }

bool AdManager::isInterstitialAdReady() const { return admob_client && admob_client->IsReady(AdKind::Interstitial); }

void AdManager::LoadRewardedAd() { LoadAd(AdKind::Rewarded); }

void AdManager::LoadInterstitialAd() { LoadAd(AdKind::Interstitial); }

void AdManager::LoadAd(AdKind kind)
{
    if (!admob_client)
        return;
    engine::Ref<AdManager> self(this);
    admob_client->Load(kind, [self, kind](bool ok, const std::string& message) {
        const char* name = kind == AdKind::Rewarded ? "RewardedAds" : "NonRewardedAds";
        if (ok) {
            Log::Info(name, " loaded");
            return;
        }
        Log::Warning("Failed to load ", name, ": ", message);
        // Either kind failing ends a wait of either kind.
        if (self)
            self->need_to_stop_waiting = true;
    });
}

void AdManager::CheckAndShowRewardAds(RewardCallback call_back)
{
    Log::Info("ShowIfPossible : ", isRewardAdReady());
    // The ad on screen answers the caller that asked for it. A caller arriving
    // meanwhile is told at once that no ad can be shown for it, rather than
    // taking the other's result and waiting for a second ad that answers no one.
    if (m_rewardOnScreen) {
        Log::Warning("a rewarded ad is already on screen; this request gets none");
        if (call_back)
            call_back(eRewardAdResult::NOFILL);
        return;
    }
    // A request that is still waiting loses its callback here without being called. The new one is
    // stored before the wait starts, since the wait answers through this field.
    reward_ads_callback = std::move(call_back);
    // One wait per kind: two waits would share one kept callback, and the second
    // to end would find it already answered.
    StopRoutine(m_rewardWait);
    m_rewardWait = StartRoutine(WaitAndShow(AdKind::Rewarded), "RewardedAdWait");
    if (!m_rewardWait && reward_ads_callback)
        AnswerReward(eRewardAdResult::NOFILL); // an inactive manager shows nothing
}

void AdManager::CheckAndShowInterstitialAds(InterstitialCallback call_back)
{
    Log::Info("ShowIfPossible : ", isInterstitialAdReady());
    interstitial_ads_callback = std::move(call_back);
    StopRoutine(m_interstitialWait);
    m_interstitialWait = StartRoutine(WaitAndShow(AdKind::Interstitial), "InterstitialAdWait");
    // With no routine running nothing else would ever answer, so the caller is answered here.
    if (!m_interstitialWait && interstitial_ads_callback)
        AnswerInterstitial();
}

// Waits for an ad of the given kind and shows it, or answers the caller when none came. Once Show
// is called the routine is done, and the answer comes from the close handler.
engine::Routine AdManager::WaitAndShow(AdKind kind)
{
    auto ready = [this, kind] { return kind == AdKind::Rewarded ? isRewardAdReady() : isInterstitialAdReady(); };
    // Clears a failure left by an earlier load, which would end this wait at once. It comes before
    // LoadAd so that a failure reported during that call is not wiped out.
    need_to_stop_waiting = false;
    if (!ready())
        LoadAd(kind);
    const float start = engine::Time::time();
    while (!ready() && engine::Time::time() - start < timeout_loading_ad && !need_to_stop_waiting)
        co_await engine::Seconds(0.01f);

    Log::Info(kind == AdKind::Rewarded ? "RewardBaseVideoAd.OnEnable:" : "InterstitialAd.OnEnable:", ready());
    // Readiness alone decides, not why the loop ended: if the other kind failed to load but this
    // ad is ready, it is still shown.
    if (!ready()) {
        if (kind == AdKind::Rewarded)
            AnswerReward(eRewardAdResult::NOFILL);
        else
            AnswerInterstitial();
        co_return;
    }
    engine::Ref<AdManager> self(this);
    // Set before Show in case the result arrives inside that call. Setting it afterwards would
    // leave it true for good, and later rewarded requests would all get NOFILL.
    if (kind == AdKind::Rewarded)
        m_rewardOnScreen = true;
    admob_client->Show(kind, [self, kind](AdShowResult result) {
        if (!self)
            return;
        if (kind == AdKind::Rewarded)
            self->OnRewardedClosed(result);
        else
            self->OnInterstitialClosed(result);
    });
}

void AdManager::OnRewardedClosed(AdShowResult result)
{
    Log::Info("Ads finished with result: ", engine::AdShowResultName(result));
    const bool finished = result == AdShowResult::Finished;
    // Cleared before the answer, so a callback that asks for another rewarded ad straight away is
    // not turned away.
    m_rewardOnScreen = false;
    // The callback is the caller's code and may destroy this manager, so members are used
    // afterwards only if the Ref still holds.
    engine::Ref<AdManager> self(this);
    // Anything but Finished counts as FAIL, including an ad that could not be shown; NOFILL is
    // kept for requests that never reached Show.
    AnswerReward(finished ? eRewardAdResult::SUCCESS : eRewardAdResult::FAIL);
    if (self)
        LoadRewardedAd();
    if (finished)
        FirebaseAnalyticsEvent::Evnet("watch_reward");
}

void AdManager::OnInterstitialClosed(AdShowResult result)
{
    // A show that failed still answers, or the caller would wait for ever.
    Log::Info(result == AdShowResult::FailedToShow ? "Non Rewarded Ads failed to show" : "Non Rewarded Ads closed");
    engine::Ref<AdManager> self(this);
    AnswerInterstitial();
    if (self)
        LoadInterstitialAd();
}

void AdManager::AnswerReward(eRewardAdResult result)
{
    // The field is emptied before the call, so a callback that makes a new request can store its
    // own callback without it being lost on return.
    RewardCallback callback = std::exchange(reward_ads_callback, nullptr);
    if (callback)
        callback(result);
}

void AdManager::AnswerInterstitial()
{
    InterstitialCallback callback = std::exchange(interstitial_ads_callback, nullptr);
    if (callback)
        callback();
}

} // namespace zib
