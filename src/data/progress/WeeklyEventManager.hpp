#pragma once

#include <cstdint>
#include <memory>

#include "data/table/DataLoader.hpp"
#include "data/prefs/PlayerPrefsDateTime.hpp"
#include "data/prefs/PlayerPrefsInteger.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/core/Event.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// The weekly hunt: pickups of the weekly item count toward a target that the
// player may raise once reached. Weeks run from Monday 04:00 local time,
// counted on the wall clock from the Monday of the first start; a new week
// starts the counts afresh.
//
// Lives for the whole process (the restart keeps it) and is the weekly
// table's loader, whose text it does not need: each load reads the stored
// values again.
class WeeklyEventManager final : public DataLoader, public engine::Singleton<WeeklyEventManager> {
    friend class engine::Singleton<WeeklyEventManager>;
public:

    TableResult SetData(std::string_view strCSV) override;
    void DataClear() override {}

    // A new week (by the wall clock) resets the counts.
    void CheckExpire();
    int32_t CurrentWeekNumber() const { return m_ppnCurrentWeekNumber->Value(); }
    int32_t CurrentWeekNumber_WithExpireCheck();
    int32_t CurrentWeekNumber_Realtime() const;

    // One weekly item picked up; ignored once the target is reached, since
    // items already on the track can still be picked up after that.
    void ObtainItem();
    bool IsDone() const;
    void Raise();
    int32_t ObtainItemCount() const { return m_ppnObtainItemCount->Value(); }
    int32_t RaiseCount() const { return m_ppnRaiseCount->Value(); }
    int32_t TargetItemCount() const { return GetTargetItemCount(RaiseCount()); }
    DateTime WeeklyEventStartTime() const { return m_ppdtWeeklyEventStartTime->Value(); }

    // 10, 30, 60, 100, ... for raise counts 0, 1, 2, 3, ...
    static int32_t GetTargetItemCount(int32_t raiseCount);
    static int32_t GetTargetItemCount_AddedByRaise(int32_t raiseCount);
    // 1, 3, 6, 10, ...
    static int32_t GetRewardBoxCount(int32_t raiseCount);

    // To the end of the current week, on the wall clock.
    TimeSpan RemainTime() const;

    Event<> OnWeeklyEventComplete;
    static Event<> Event_OnObtainWeeklyEventItem;
    static Event<> Event_OnChangeWeeklyEventWeekNumber;
    static Event<> Event_OnRaiseWeeklyEvent;

private:
    WeeklyEventManager();
    void LoadStoredValues();


    std::shared_ptr<PlayerPrefsDateTime> m_ppdtWeeklyEventStartTime;
    std::shared_ptr<PlayerPrefsInteger> m_ppnCurrentWeekNumber;
    std::shared_ptr<PlayerPrefsInteger> m_ppnObtainItemCount;
    std::shared_ptr<PlayerPrefsInteger> m_ppnRaiseCount;
};

} // namespace zib
