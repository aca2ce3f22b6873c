/*
 * Draws the weekly hunt popup from WeeklyEventManager and pays out its reward. Init redraws the
 * whole popup on opening, after a claim and when the week number changes; between those, Update
 * refreshes only the countdown while the popup is open. Progress stays in the manager and is read
 * anew for each redraw, so the popup keeps just the last remaining time.
 */
#include "ui/popup/WeeklyEvent.hpp"

#include "data/item/ItemPredefinedId.hpp"
#include "data/progress/WeeklyEventManager.hpp"
#include "data/store/MysteryBoxManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"
#include "ui/popup/TopNotificationManager.hpp"

namespace zib {

void WeeklyEvent::Awake()
{
    Listen(WeeklyEventManager::Event_OnChangeWeeklyEventWeekNumber, [this] { OnChange_WeeklyEventWeekNumber(); });
    UIScreen::Awake();
}

void WeeklyEvent::Init()
{
    const WeeklyEventManager& weekly = WeeklyEventManager::Instance();
    if (i_txtItemCount)
        i_txtItemCount->SetText(engine::Format("{0} / {1}", static_cast<int64_t>(weekly.ObtainItemCount()),
                                               static_cast<int64_t>(weekly.TargetItemCount())));
    if (i_txtRaiseCount)
        i_txtRaiseCount->SetText(engine::Format("Raise {0}", static_cast<int64_t>(weekly.RaiseCount())));
    if (i_txtRewardCount)
        i_txtRewardCount->SetText(
            engine::Format("x{0}", static_cast<int64_t>(WeeklyEventManager::GetRewardBoxCount(weekly.RaiseCount()))));
    const bool done = weekly.IsDone();
    if (i_objCheckMark)
        i_objCheckMark->SetActive(done);
    if (i_btnClaim) {
        i_btnClaim->gameObject()->SetActive(done);
        i_btnClaim->SetInteractable(done);
    }
    UpdateUI_RemainTime();
}

std::string WeeklyEvent::RemainTimeText(TimeSpan remain, bool isDone)
{
    if (remain.ticks < 0)
        remain.ticks = 0;
    // The cast drops the fraction: 47 hours gives 1 and prints "1 days left", while 23 hours gives
    // 0 and prints the clock "23:00:00".
    const int64_t days = static_cast<int64_t>(remain.TotalDays());
    const std::string time = days <= 0 ? engine::Format("{0:00}:{1:00}:{2:00}", static_cast<int64_t>(remain.Hours()),
                                                        static_cast<int64_t>(remain.Minutes()),
                                                        static_cast<int64_t>(remain.Seconds()))
                                       : engine::Format("{0} days left", days);
    return (isDone ? "Next: " : "Time: ") + time;
}

void WeeklyEvent::UpdateUI_RemainTime()
{
    WeeklyEventManager& weekly = WeeklyEventManager::Instance();
    // May start a new week, which runs Init through the week-change event.
    weekly.CheckExpire();
    // Read after the expiry check, so that a week started just now supplies the span instead of
    // the one that ended.
    TimeSpan remain = weekly.RemainTime();
    if (remain.ticks < 0)
        remain.ticks = 0;
    m_tsRemainTime = remain;
    if (i_txtRemainTime)
        i_txtRemainTime->SetText(RemainTimeText(remain, weekly.IsDone()));
}

void WeeklyEvent::Update()
{
    if (m_bOpened)
        UpdateUI_RemainTime();
}

void WeeklyEvent::OnClick_Claim()
{
    WeeklyEventManager& weekly = WeeklyEventManager::Instance();
    // A second press in the same frame finds the hunt raised and not done.
    if (!weekly.IsDone())
        return;
    // Taken before Raise changes the raise count: both the payment and the banner must use the
    // number that belongs to the target just reached.
    const int32_t boxes = WeeklyEventManager::GetRewardBoxCount(weekly.RaiseCount());
    if (boxes > 0)
        MysteryBoxManager::Instance().PushMysteryBox(MysteryBoxManager::MysteryBoxType::COMMON, boxes);
    weekly.Raise();
    if (TopNotificationManager* banners = TopNotificationManager::Instance())
        banners->ShowReceivedReward(ITEM_PREDEFINED_ID::T_RANDOM_BOX, boxes);
    // Redraws from the raised hunt, which also hides the claim button again unless the new target
    // is already met.
    Init();
}

} // namespace zib
