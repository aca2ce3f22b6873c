#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Image;
class Text;
class Transform;
}

namespace zib {

// One timed-item slot of the HUD: the item's icon and a gauge of segments that empties over the item's
// duration in game time. When it runs out the slot reports that the item expired (which ends the power-up);
// an item with a cooldown (the ride) then blinks its icon for the cooldown before the slot frees. A refused
// ride shows a blinking disabled mark for 2.4 s instead. A slot is free while its object is inactive; hiding
// it ends whatever it was doing, without a report.
class InGameItem final : public Component {
public:
    using ON_CANCEL_RUNNING_ITEM = std::function<void(int32_t nID, bool bRemoveNow)>;
    using ON_EXPIRE_RUNNING_ITEM = std::function<void(int32_t nID, bool bRemoveNow)>;
    using ON_FINISH_RUNNGIN_ITEM_INHIBIT = std::function<void(int32_t nID)>;

    static constexpr int kDisableBlinkSteps = 8;
    static constexpr float kDisableBlinkStep = 0.3f;

    // Scene values.
    engine::Ref<engine::Image> i_imgIcon;
    engine::Ref<engine::Image> i_imgDisable;
    // Its parent object is the gauge.
    engine::Ref<engine::Image> i_imgGauge;
    engine::Ref<engine::Text> i_txtRemainCount;
    // The gauge's segments are its children.
    engine::Ref<engine::Transform> i_trfGaugeHolder;

    int32_t m_nID = 0;
    float m_fDuration = 0.0f;
    float m_fInhibitTime = 0.0f;
    // Negative hides the count.
    int64_t m_lRemainCount = -1;
    bool m_bPause = false;
    bool m_bRestart = false;
    bool m_bCancel = false;
    bool m_bBlock = false;
    bool m_bDisable = false;

    ON_CANCEL_RUNNING_ITEM m_fnOnCancelRunningItem;
    ON_EXPIRE_RUNNING_ITEM m_fnOnExpireRunningItem;
    ON_FINISH_RUNNGIN_ITEM_INHIBIT m_fnOnFinishInhibitTime;

    InGameItem() = default;
    InGameItem(const InGameItem&) = delete;

    int32_t ID() const { return m_nID; }
    bool IsDisable() const { return m_bDisable; }
    // Seconds left on the gauge.
    float RemainTime() const { return m_fRemain; }
    void SetData(int32_t nID, float fDuration, float fInhibitTime, int64_t lRemainCount, bool bBlock);
    void StartPlay();
    void DisablePlay();
    void Restart() { m_bRestart = true; }
    void Cancel() { m_bCancel = true; }
    void Pause() { m_bPause = true; }
    void Resume() { m_bPause = false; }
    void SetBlock(bool bBlock) { m_bBlock = bBlock; }
    void Timeout();
    void FinishInhibit();
    void Hide();

private:
    engine::Routine PlayGauge();
    engine::Routine PlayInhibit();
    engine::Routine PlayDisable();
    void ShowSegments(float ratio);
    void SetIconVisible(bool on);

    float m_fRemain = 0.0f;
};

} // namespace zib
