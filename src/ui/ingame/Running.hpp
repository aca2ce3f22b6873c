#pragma once

#include <cstdint>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/UIScreen.hpp"

namespace engine {
class Text;
}

namespace zib {

class InGameItemList;
class Item;
class StartingPointItemList;

// The HUD of a run: score, coins, the score multiplier, the weekly hunt's count and the stage label; the
// timed-item slots whose gauges end the power-ups; the head-start buttons; the score to beat; the gold-pocket
// tap hint; and the pause button (and the back key), which pause only while the runner lives, outside the
// tutorial and before the stage's finish.
class Running final : public UIScreen {
public:
    // Scene values.
    engine::Ref<GameObject> i_objRunningUI;
    engine::Ref<GameObject> i_objInputBlockForCountdown;
    engine::Ref<engine::Text> i_txtStage;
    engine::Ref<engine::Text> i_txtScoreMultiplier;
    engine::Ref<engine::Text> i_txtScore;
    engine::Ref<engine::Text> i_txtCoin;
    engine::Ref<engine::Text> i_txtWeeklyEventItemCount;
    engine::Ref<InGameItemList> i_objInGameItemList;
    engine::Ref<StartingPointItemList> i_objStartingPointItemList;
    engine::Ref<GameObject> i_objGoldPocketTap;

    static constexpr float kGoldPocketTapSeconds = 2.0f;

    bool m_bZibDead = false;

    void Open() override;
    void OnClick_Pause();
    void OnClick_BackButton() override { OnClick_Pause(); }

    // From the hub and the runner.
    void OnZibDead();
    void ContinueRunning();
    void OnStartGoldPocket();
    void ResetItems();
    void UseDisableVehicle();

    // The pause button's rule: the runner alive, not the tutorial, the run not finished.
    bool CanPause() const;

protected:
    void Awake() override;
    void OnDestroy() override { m_useRideListener.Disconnect(); }

private:
    void OnStartRunning();
    void UpdateUI_Coin();
    void UpdateUI_Score();
    void UpdateUI_ScoreMultiplier();
    void UpdateUI_WeeklyEventItemCount();
    void OnObtainRunningItem_NeedTimeoutGauge(int32_t nID, float fDuration);
    void OnCancelRunningItem(int32_t nID);
    void OnUseVehicle(Item& item, int64_t count);
    engine::Routine ShowGoldPocketTap();

    engine::Connection m_useRideListener;
};

} // namespace zib
