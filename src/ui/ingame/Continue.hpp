#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/UIScreen.hpp"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}

namespace zib {

// The continue offer after a crash: pay keys to revive, watch a rewarded ad for items, or let the clock run
// out (or tap outside the panel) to end the run. The clock runs on unscaled time for the tuning row's
// continueTime, stands still while the game is in the background, and starts again from the beginning after
// a rewarded ad. Its close callback hears the answer once.
class Continue final : public UIScreen {
public:
    using ONCLOSE = std::function<void(bool bContinue)>;

    // Scene values.
    engine::Ref<engine::Image> i_imgClock;
    engine::Ref<engine::RectTransform> i_rtfmRemainKey;
    engine::Ref<engine::Text> i_txtRemainKey;
    engine::Ref<engine::RectTransform> i_rtfmCost;
    engine::Ref<engine::Text> i_txtCost;
    engine::Ref<engine::Button> i_btnContinue;
    engine::Ref<engine::Text> i_txtSaveMe;
    engine::Ref<engine::Image> i_imgAd;
    engine::Ref<engine::Text> i_txtAdCount;
    engine::Ref<engine::Text> i_txtAdInfo;
    // The ad offer's button (hidden when the ad's reward is not configured).
    engine::Ref<GameObject> i_objAdButton;

    ONCLOSE m_fnOnClose;
    float m_fOpenTime = 0.0f;
    float m_fInhibitBackButtonTime = 0.0f;
    bool isRemainDia = false;
    int64_t m_lShortageDia = 0;
    bool isPause = false;
    bool m_bViewAD = false;

    Continue() = default;
    Continue(const Continue&) = delete;

    // The price field's width for a price: 50, and 38 more for every digit after the first.
    static float CostWidth(int64_t lKeyForContinue);

    void Init(ONCLOSE fnOnClose, int64_t lRemainKey, int64_t lKeyForContinue, float fInhibitBackButtonTime);
    // Refreshes the open offer (keys, price, ad line) and restarts its clock.
    void Reset(int64_t lRemainKey, int64_t lKeyForContinue, float fInhibitBackButtonTime);
    void Close(bool bContinue);
    // Pops and hides without answering (the run's screens closing on the way to the lobby).
    void Dismiss();

    void OnClick_SaveMe();
    void OnClick_AdRewardVideo();
    void OnClick_Blank();
    void OnClick_BackButton() override { OnClick_Blank(); }

protected:
    void OnApplicationPause(bool paused) override;

private:
    void Fill(int64_t lRemainKey, int64_t lKeyForContinue, float fInhibitBackButtonTime);
    void StartClock();
    engine::Routine PlayClock();
    void OnShortageAnswer(int32_t result);
    void ResetWithCurrentKeys();
};

} // namespace zib
