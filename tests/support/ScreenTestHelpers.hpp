#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/content/EtcConfigData.hpp"
#include "data/content/EtcConfigManager.hpp"
#include "ui/frame/ScreenFronts.hpp"

namespace testsupport {

// Sets (or adds) a key of the key and value table.
inline void SetConfig(const std::string& key, const std::string& value)
{
    zib::EtcConfigManager& config = zib::EtcConfigManager::Instance();
    std::vector<zib::EtcConfigData> rows = config.ConfigData();
    bool found = false;
    for (zib::EtcConfigData& row : rows)
        if (row.Key == key) {
            row.Value = value;
            found = true;
        }
    if (!found) {
        zib::EtcConfigData row;
        row.Key = key;
        row.Value = value;
        rows.push_back(row);
    }
    config.SetConfigData(std::move(rows));
}

// An ad manager the test answers by hand (install it with ScopedHook<IAdManager>); interstitials end at once
// unless holdInterstitials is set (then pendingInterstitial ends it).
struct HandAnsweredAds final : zib::IAdManager {
    RewardCallback pending;
    InterstitialCallback pendingInterstitial;
    bool holdInterstitials = false;
    int rewardAsks = 0;
    int interstitials = 0;
    void CheckAndShowRewardAds(RewardCallback callBack) override
    {
        ++rewardAsks;
        pending = std::move(callBack);
    }
    void CheckAndShowInterstitialAds(InterstitialCallback callBack) override
    {
        ++interstitials;
        if (holdInterstitials)
            pendingInterstitial = std::move(callBack);
        else if (callBack)
            callBack();
    }
    // Answers the ad asked for last.
    void Answer(zib::eRewardAdResult result)
    {
        RewardCallback cb = std::exchange(pending, nullptr);
        if (cb)
            cb(result);
    }
};

} // namespace testsupport
