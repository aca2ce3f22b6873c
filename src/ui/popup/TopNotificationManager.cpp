/*
 * Turns progress events and direct Show calls into queued banners and plays them one after
 * another. Each source asks its panel for an entry, Enqueue appends it, and PlayNext takes the
 * oldest one, fills its panel and starts the PlayTopNotification routine. That routine calls
 * PlayNext again when it ends, so the queue drains itself. m_bPlaying is the gate they share:
 * while it is set, new entries only wait.
 */
#include "ui/popup/TopNotificationManager.hpp"

#include "data/progress/AchievementManager.hpp"
#include "data/progress/DailyMissionDataManager.hpp"
#include "data/progress/MissionManager.hpp"
#include "data/progress/WeeklyEventManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "library/util/TweenTool.hpp"
#include "library/util/YieldTool.hpp"
#include "ui/popup/CompleteDailyMission.hpp"
#include "ui/popup/CompleteMissionSet.hpp"
#include "ui/popup/CompleteSubAchievement.hpp"
#include "ui/popup/CompleteSubMission.hpp"
#include "ui/popup/CompleteWeeklyEvent.hpp"
#include "ui/popup/DailyMissionWord.hpp"
#include "ui/popup/MessageBox.hpp"
#include "ui/popup/ReceiveReward.hpp"
#include "ui/popup/WeeklyRankingReward.hpp"

namespace zib {

void TopNotificationManager::Awake()
{
    // Paired with ReleaseInstance in OnDestroy.
    ClaimInstance(this);
    Listen(DailyMissionDataManager::OnObtainOneLetter, [this] { OnObtainOneLetter(); });
    Listen(DailyMissionDataManager::OnCompleteDailyMission,
           [this](const DailyMissionRewardData& reward) { OnCompleteDailyMission(reward); });
    Listen(MissionManager::Instance().OnMissionComplete,
           [this](MissionSet& set, Mission& mission) { OnCompleteSubMission(set, mission); });
    Listen(MissionManager::Instance().OnMissionSetComplete, [this](MissionSet& set) { OnCompleteMissionSet(set); });
    Listen(AchievementManager::Instance().OnSubAchievementComplete,
           [this](Achievement& achievement, int32_t nSubIndex) { OnCompleteSubAchievement(achievement, nSubIndex); });
    Listen(WeeklyEventManager::Instance().OnWeeklyEventComplete, [this] { OnCompleteWeeklyEvent(); });
    // Every panel waits above the screen until its banner plays.
    for (TopNotification* panel : std::initializer_list<TopNotification*>{
             i_objMessageBox.get(), i_objDailyMissionWord.get(), i_objCompleteDailyMission.get(),
             i_objCompleteSubMission.get(), i_objCompleteMissionSet.get(), i_objCompleteSubAchievement.get(),
             i_objCompleteWeeklyEvent.get(), i_objReceiveReward.get(), i_objWeeklyRankingReward.get()})
        if (panel)
            panel->Rect()->SetAnchoredPositionY(panel->i_fTop_Y);
}

void TopNotificationManager::OnEnable()
{
    // Banners that came while the canvas was off play now.
    PlayNext();
}

void TopNotificationManager::OnDisable()
{
    // Hiding the canvas ended the cycle; without this the queue would wait for a cycle that never ends.
    m_bPlaying = false;
}

void TopNotificationManager::OnDestroy() { ReleaseInstance(this); }

void TopNotificationManager::OnObtainOneLetter()
{
    // The panel creates its own entry, so when the panel is missing the event is dropped and
    // nothing is queued. The other handlers and the Show methods follow the same rule.
    if (i_objDailyMissionWord)
        Enqueue(i_objDailyMissionWord->CreateTopNotificationData());
}

void TopNotificationManager::OnCompleteDailyMission(const DailyMissionRewardData& reward)
{
    if (i_objCompleteDailyMission)
        Enqueue(i_objCompleteDailyMission->CreateTopNotificationData(reward));
}

// The banner is built from the mission alone; the set is accepted only because the event passes
// it.
void TopNotificationManager::OnCompleteSubMission(MissionSet&, Mission& mission)
{
    if (i_objCompleteSubMission)
        Enqueue(i_objCompleteSubMission->CreateTopNotificationData(mission));
}

void TopNotificationManager::OnCompleteMissionSet(MissionSet& missionSet)
{
    if (i_objCompleteMissionSet)
        Enqueue(i_objCompleteMissionSet->CreateTopNotificationData(missionSet));
}

void TopNotificationManager::OnCompleteSubAchievement(Achievement& achievement, int32_t nSubIndex)
{
    if (i_objCompleteSubAchievement)
        Enqueue(i_objCompleteSubAchievement->CreateTopNotificationData(achievement, nSubIndex));
}

void TopNotificationManager::OnCompleteWeeklyEvent()
{
    if (i_objCompleteWeeklyEvent)
        Enqueue(i_objCompleteWeeklyEvent->CreateTopNotificationData());
}

// Reached by a direct call, not through an event bound in Awake, but it shares the queue and waits
// its turn like the rest.
void TopNotificationManager::ShowMessageBox(std::string_view strMessage)
{
    if (i_objMessageBox)
        Enqueue(i_objMessageBox->CreateTopNotificationData(strMessage));
}

void TopNotificationManager::ShowReceivedReward(ITEM_PREDEFINED_ID eItemID, int32_t nCount)
{
    if (i_objReceiveReward)
        Enqueue(i_objReceiveReward->CreateTopNotificationData(eItemID, nCount));
}

void TopNotificationManager::ShowWeeklyRankingReward(int32_t nRank, int32_t nRewardItemID, int32_t nRewardItemCount)
{
    if (i_objWeeklyRankingReward)
        Enqueue(i_objWeeklyRankingReward->CreateTopNotificationData(nRank, nRewardItemID, nRewardItemCount));
}

// Plays the entry at once when nothing is showing and the canvas is on. Otherwise it stays queued
// until the current cycle ends or OnEnable runs.
void TopNotificationManager::Enqueue(std::unique_ptr<TopNotificationData> entry)
{
    if (!entry)
        return;
    m_queueTopNotification.push_back(std::move(entry));
    PlayNext();
}

void TopNotificationManager::PlayNext()
{
    // Waiting entries stay queued until the banner showing has gone; off, the canvas plays nothing.
    while (!m_bPlaying && !m_queueTopNotification.empty() && isActiveAndEnabled()) {
        // The entry leaves the queue before it is used, so one whose panel is gone is discarded
        // and cannot block those behind it. It is destroyed at the end of this pass, after SetData
        // has handed its values to the panel.
        std::unique_ptr<TopNotificationData> entry = std::move(m_queueTopNotification.front());
        m_queueTopNotification.pop_front();
        TopNotification* panel = entry->SetData();
        // The flag is still clear here, so the loop goes straight on to the next entry.
        if (!panel)
            continue;
        m_objCurrentTopNotification = panel;
        panel->gameObject()->SetActive(true);
        // The loop stops only because the routine raises m_bPlaying; that has to happen before the
        // condition is tested again, or a second banner would start over the first.
        StartRoutine(PlayTopNotification(panel));
    }
}

engine::Routine TopNotificationManager::PlayTopNotification(TopNotification* panel)
{
    // Must stay ahead of the first co_await, since PlayNext's loop tests it right after starting
    // the routine.
    m_bPlaying = true;
    Ref<engine::RectTransform> rect(panel->Rect());
    // x is kept for both slides, so the banner moves only vertically.
    const float x = rect->anchoredPosition().x;
    const float top = panel->i_fTop_Y;
    const float bottom = panel->i_fBottom_Y;
    const float move = panel->i_fMoveTime;
    const float wait = panel->i_fWaitTime;
    // Starts from the hidden position wherever an earlier, interrupted cycle left the panel.
    rect->SetAnchoredPosition({x, top});
    co_await TweenTool::UIPositionTween(rect, x, bottom, move, false);
    co_await YieldTool::WaitForSecond(wait, false);
    co_await TweenTool::UIPositionTween(rect, x, top, move, false);
    // A second wait, with the panel hidden again, spaces the banners out. With the default times a
    // cycle takes 0.3 + 1.5 + 0.3 + 1.5 = 3.6 seconds.
    co_await YieldTool::WaitForSecond(wait, false);
    // Cleared before PlayNext, which would otherwise see a banner still playing and leave the
    // queue standing.
    m_bPlaying = false;
    PlayNext();
}

} // namespace zib
