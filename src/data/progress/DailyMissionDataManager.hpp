#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/progress/DailyMissionData.hpp"
#include "data/progress/DailyMissionRewardData.hpp"
#include "data/table/DataLoader.hpp"
#include "data/prefs/PlayerPrefsDateTime.hpp"
#include "data/prefs/PlayerPrefsInteger.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/core/Event.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// The daily word mission: one word a day whose letters are picked up in
// runs; the whole word pays the reward of the current day of a five-day
// streak. A mission day ends at 04:00 UTC; expiry is noticed whenever the
// letter, the time left or a pickup is asked for.
//
// Lives for the whole process (the restart keeps it) and is the word table's
// loader: every load of that table reads the stored values again.
class DailyMissionDataManager final : public DataLoader, public engine::Singleton<DailyMissionDataManager> {
    friend class engine::Singleton<DailyMissionDataManager>;
public:

    // The word table; then the stored values are set up.
    TableResult SetData(std::string_view strCSV) override;
    void DataClear() override { m_aDailyMissionData.clear(); }
    void SetRewardData(std::vector<DailyMissionRewardData> rows) { m_aDailyReward = std::move(rows); }
    void ClearRewardData() { m_aDailyReward.clear(); }

    // The streak day, read inside 1..5 (a longer streak keeps paying day 5).
    int32_t DayCount() const;
    bool CurrentMissionSuccess() const;
    int32_t CurrentMissionID() const;
    const std::string& CurrentMissionWord() const { return m_strDailyMissionWord; }
    int32_t ObtainLetterCount() const;
    DateTime CurrentMissionExpireDateTime() const;
    const std::vector<DailyMissionData>& DailyMissionArray() const { return m_aDailyMissionData; }
    const std::vector<DailyMissionRewardData>& DailyRewardArray() const { return m_aDailyReward; }
    // The reward row of the current day; none when the table is short.
    const DailyMissionRewardData* CurrentRewardData() const;

    // After the expiry check: the time until the current word expires.
    TimeSpan TimeSpanToExpire();
    // After the expiry check: the next letter to pick up, empty once the word
    // is complete (or when there is no word).
    std::string NextDailyMissionLetter();
    void ObtainOneLetter();
    void CheckExpire();

    // The next 04:00 UTC; at exactly 04:00, now.
    static DateTime NextExpireDateTime();

    static Event<> OnObtainOneLetter;
    // The reward row paid.
    static Event<const DailyMissionRewardData&> OnCompleteDailyMission;
    static Event<> OnChangeDailyMission;

private:
    DailyMissionDataManager() = default;
    const DailyMissionData* FindWord(int32_t id) const;
    // Stores a word other than the current one (the current one when the
    // table has no other), with no letters and not complete.
    void ChangeWord();
    void SetWord(const DailyMissionData* row);


    std::vector<DailyMissionData> m_aDailyMissionData;
    std::vector<DailyMissionRewardData> m_aDailyReward;
    std::shared_ptr<PlayerPrefsDateTime> m_ppdtCurrentMissionExpireDateTime;
    std::shared_ptr<PlayerPrefsInteger> m_ppnDayCount;
    std::shared_ptr<PlayerPrefsInteger> m_ppnCurrentMissionSuccess;
    std::shared_ptr<PlayerPrefsInteger> m_ppnCurrentDailyMissionID;
    std::string m_strDailyMissionWord;
    std::shared_ptr<PlayerPrefsInteger> m_ppnObtainLetterCount;
};

} // namespace zib
