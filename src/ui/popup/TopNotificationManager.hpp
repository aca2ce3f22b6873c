#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>

#include "data/item/ItemPredefinedId.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Singleton.hpp"
#include "library/GameNamespace.hpp"
#include "ui/popup/TopNotification.hpp"

namespace zib {

class Achievement;
class CompleteDailyMission;
class CompleteMissionSet;
class CompleteSubAchievement;
class CompleteSubMission;
class CompleteWeeklyEvent;
class DailyMissionRewardData;
class DailyMissionWord;
class MessageBox;
class Mission;
class MissionSet;
class ReceiveReward;
class WeeklyRankingReward;

// The banners that announce progress (a letter of the daily word, the word completed, a mission or a whole set
// completed, an award tier reached, the weekly hunt completed), one at a time in the order the events came,
// over the lobby and the run alike. It lives on the always-on top canvas; each banner's cycle runs on unscaled
// time, so it plays on while a run is paused.
class TopNotificationManager final : public Component, public engine::SceneInstance<TopNotificationManager> {
public:
    // Scene values: one panel per kind.
    engine::Ref<MessageBox> i_objMessageBox;
    engine::Ref<DailyMissionWord> i_objDailyMissionWord;
    engine::Ref<CompleteDailyMission> i_objCompleteDailyMission;
    engine::Ref<CompleteSubMission> i_objCompleteSubMission;
    engine::Ref<CompleteMissionSet> i_objCompleteMissionSet;
    engine::Ref<CompleteSubAchievement> i_objCompleteSubAchievement;
    engine::Ref<CompleteWeeklyEvent> i_objCompleteWeeklyEvent;
    engine::Ref<ReceiveReward> i_objReceiveReward;
    engine::Ref<WeeklyRankingReward> i_objWeeklyRankingReward;

    TopNotificationManager() = default;
    TopNotificationManager(const TopNotificationManager&) = delete;

    void OnObtainOneLetter();
    void OnCompleteDailyMission(const DailyMissionRewardData& reward);
    void OnCompleteSubMission(MissionSet& missionSet, Mission& mission);
    void OnCompleteMissionSet(MissionSet& missionSet);
    void OnCompleteSubAchievement(Achievement& achievement, int32_t nSubIndex);
    void OnCompleteWeeklyEvent();

    void ShowMessageBox(std::string_view strMessage);
    void ShowReceivedReward(ITEM_PREDEFINED_ID eItemID, int32_t nCount);
    void ShowWeeklyRankingReward(int32_t nRank, int32_t nRewardItemID, int32_t nRewardItemCount);

    // Starts the oldest waiting banner unless one is playing.
    void PlayNext();

    bool IsPlaying() const { return m_bPlaying; }
    size_t QueuedCount() const { return m_queueTopNotification.size(); }
    TopNotification* CurrentTopNotification() const { return m_objCurrentTopNotification.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Enqueue(std::unique_ptr<TopNotificationData> entry);
    engine::Routine PlayTopNotification(TopNotification* panel);

    std::deque<std::unique_ptr<TopNotificationData>> m_queueTopNotification;
    engine::Ref<TopNotification> m_objCurrentTopNotification;
    bool m_bPlaying = false;
};

} // namespace zib
