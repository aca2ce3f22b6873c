#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/content/EtcConfigData.hpp"
#include "data/content/EtcConfigManager.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "support/MainSceneHarness.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/ScreenFronts.hpp"
#include "ui/popup/CurtainCall.hpp"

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

// The store's offer of coins or keys as far as a screen meets it: what it was opened with, and a close the
// test makes (put it on the scene with Install, which makes it PopupManager's not-enough-asset popup).
struct FakeNotEnoughAsset final : engine::Component, zib::INotEnoughAsset {
    zib::ITEM_PREDEFINED_ID payment = zib::ITEM_PREDEFINED_ID::NULL_;
    int64_t price = 0;
    int opens = 0;
    ON_CLOSE_POPUP pending;
    bool open = false;

    void Open(zib::ITEM_PREDEFINED_ID paymentType, int64_t amount, ON_CLOSE_POPUP onClose) override
    {
        payment = paymentType;
        price = amount;
        ++opens;
        open = true;
        pending = std::move(onClose);
    }
    bool bOpened() const override { return open; }
    // Closes it with that result (0 cancelled, 1 bought).
    void Close(int32_t result)
    {
        open = false;
        ON_CLOSE_POPUP cb = std::exchange(pending, nullptr);
        if (cb)
            cb(result);
    }

    static FakeNotEnoughAsset* Install()
    {
        engine::GameObject* root = engine::GameObject::Create("FakeNotEnoughAsset");
        auto* offer = root->AddComponent<FakeNotEnoughAsset>();
        zib::PopupManager::Instance()->i_objNotEnoughAsset = root;
        return offer;
    }
};

// A costume or wing just obtained is revealed on the curtain call over every screen; it takes no tap for its
// first second. Closes it as a player would (waits, then the back key); true when one was up and is gone now.
inline bool CloseCurtainCall(MainSceneHarness& h)
{
    constexpr const char* kCurtain = "PopupUI/Popups/CurtainCall";
    if (!h.Shown(kCurtain))
        return false;
    h.Advance(zib::CurtainCall::kTouchHoldSeconds + 0.1);
    return h.ui.PressBack() && !h.Shown(kCurtain);
}

} // namespace testsupport
