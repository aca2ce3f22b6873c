#pragma once

#include "engine/core/DateTime.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "ui/frame/ScreenFronts.hpp"
#include "ui/frame/UIScreen.hpp"

namespace engine {
class Button;
class Text;
}

namespace zib {

// The weekly hunt popup: the fish found toward this week's target, the raise, the reward boxes, and the time
// left in the week, counted down live while it is open. Once the target is reached its claim button pays the
// boxes and raises the hunt to the next target.
class WeeklyEvent final : public UIScreen, public IPopupFront {
public:
    // Scene values.
    engine::Ref<engine::Text> i_txtItemCount;
    engine::Ref<engine::Text> i_txtRemainTime;
    engine::Ref<engine::Text> i_txtRaiseCount;
    engine::Ref<engine::Text> i_txtRewardCount;
    engine::Ref<GameObject> i_objCheckMark;
    engine::Ref<engine::Button> i_btnClaim;

    TimeSpan m_tsRemainTime;

    WeeklyEvent() = default;
    WeeklyEvent(const WeeklyEvent&) = delete;

    void Open() override { UIScreen::Open(); }
    void OnClick_Close() { Close(); }
    // Pays the reward boxes of the current raise and raises the hunt, once per finished target.
    void OnClick_Claim();
    void Init();
    void UpdateUI_RemainTime();
    void OnChange_WeeklyEventWeekNumber() { Init(); }

    // The time text for a remaining span (negative taken as zero) and whether the hunt is done.
    static std::string RemainTimeText(TimeSpan remain, bool isDone);

protected:
    void Awake() override;
    void OnOpen() override { Init(); }
    void Update() override;
};

} // namespace zib
