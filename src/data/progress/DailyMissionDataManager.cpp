/*
 * Runs the daily word: it keeps the current word, counts the letters picked up, pays the reward
 * and moves on to another word after expiry. SetData must come first, since it creates the stored
 * values the other methods use; before that, the getters fall back to defaults and pickups do
 * nothing. The time left, the next letter and a pickup each run CheckExpire first, so one of these
 * calls may itself change the word and raise the change event. Only the word's id is stored, while
 * its text comes from the table.
 */
#include "data/progress/DailyMissionDataManager.hpp"

#include <algorithm>

#include "data/table/CSV2Class.hpp"
#include "data/prefs/DateTimeManager.hpp"
#include "data/content/ItemDataCSV.hpp"
#include "data/progress/UserTaskManager.hpp"
#include "data/constant/GameConstant.hpp"
#include "data/constant/PlayerPrefsKey.hpp"
#include "data/constant/PlayerPrefsValue.hpp"
#include "data/item/Inventory.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

namespace zib {

Event<> DailyMissionDataManager::OnObtainOneLetter;
Event<const DailyMissionRewardData&> DailyMissionDataManager::OnCompleteDailyMission;
Event<> DailyMissionDataManager::OnChangeDailyMission;

DateTime DailyMissionDataManager::NextExpireDateTime()
{
    const DateTime now = DateTime::UtcNow();
    const DateTime today = now.Date().Add(DateTimeManager::TimeOfDay_Base());
    // With a base time of 04:00, a call at 03:00 gives 04:00 today and a call at 05:00 gives 04:00
    // tomorrow.
    return today < now ? today.AddDays(1) : today;
}

TableResult DailyMissionDataManager::SetData(std::string_view strCSV)
{
    CSV2Class<DailyMissionData> reader;
    if (TableResult result = reader.Load(strCSV); !result)
        return result;
    m_aDailyMissionData = reader.TakeAll();

    using K = PlayerPrefsKey;
    m_ppdtCurrentMissionExpireDateTime = PlayerPrefsDateTime::Create(K::CURRENT_DAILY_MISSION_EXPIRE_DATETIME,
                                                                     NextExpireDateTime());
    m_ppnDayCount = PlayerPrefsInteger::Create(K::DAILY_MISSION_DAY_COUNT, PlayerPrefsValue::DEFAULT_DAILY_MISSION_DAY_COUNT);
    m_ppnCurrentMissionSuccess = PlayerPrefsInteger::Create(K::CURRENT_DAILY_MISSION_SUCCESS, PlayerPrefsValue::FALSE);
    // The id is drawn on every load, before it is known whether a stored one exists. An empty
    // table has no row to draw from, so it offers 0.
    const int32_t randomId =
        m_aDailyMissionData.empty()
            ? 0
            : m_aDailyMissionData[static_cast<size_t>(Random::Range(0, static_cast<int>(m_aDailyMissionData.size())))].ID;
    m_ppnCurrentDailyMissionID = PlayerPrefsInteger::Create(K::DAILY_MISSION_ID, randomId);
    m_ppnObtainLetterCount = PlayerPrefsInteger::Create(K::OBTAIN_LETTER_COUNT, 0);

    // The text is looked up by id on every load, so an edited word takes effect while the letter
    // count stays.
    if (const DailyMissionData* row = FindWord(m_ppnCurrentDailyMissionID->Value())) {
        m_strDailyMissionWord = row->Text;
    } else {
        Log::Error("not found daily mission data : ", m_ppnCurrentDailyMissionID->Value());
        // A word the table no longer has would leave the player no letters
        // to find; a fresh word starts instead.
        m_strDailyMissionWord.clear();
        // ChangeWord reads the current id and resets the letter count and the success flag, so it
        // may run only after these values have been created above.
        if (!m_aDailyMissionData.empty())
            ChangeWord();
    }
    return TableResult::Ok();
}

// With duplicate ids the first row wins. The pointer leads into the table and is valid only until
// the table is replaced or cleared.
const DailyMissionData* DailyMissionDataManager::FindWord(int32_t id) const
{
    for (const DailyMissionData& row : m_aDailyMissionData)
        if (row.ID == id)
            return &row;
    return nullptr;
}

int32_t DailyMissionDataManager::DayCount() const
{
    const int32_t stored = m_ppnDayCount ? m_ppnDayCount->Value() : PlayerPrefsValue::DEFAULT_DAILY_MISSION_DAY_COUNT;
    return std::clamp(stored, 1, GameConstant::MAX_DAILY_MISSION_DAY_COUNT);
}

bool DailyMissionDataManager::CurrentMissionSuccess() const
{
    return m_ppnCurrentMissionSuccess && m_ppnCurrentMissionSuccess->Value() == PlayerPrefsValue::TRUE;
}

int32_t DailyMissionDataManager::CurrentMissionID() const
{
    return m_ppnCurrentDailyMissionID ? m_ppnCurrentDailyMissionID->Value() : 0;
}

int32_t DailyMissionDataManager::ObtainLetterCount() const
{
    // A stored count is read inside 0 .. the word's length: a damaged one
    // (up to the 32-bit limit) must neither overflow on the next letter nor
    // show more letters than the word has.
    const int32_t stored = m_ppnObtainLetterCount ? m_ppnObtainLetterCount->Value() : 0;
    return std::clamp(stored, 0, static_cast<int32_t>(m_strDailyMissionWord.size()));
}

DateTime DailyMissionDataManager::CurrentMissionExpireDateTime() const
{
    return m_ppdtCurrentMissionExpireDateTime ? m_ppdtCurrentMissionExpireDateTime->Value() : NextExpireDateTime();
}

const DailyMissionRewardData* DailyMissionDataManager::CurrentRewardData() const
{
    // Days count from 1 and rows from 0, so day 3 reads row 2. DayCount is at least 1, so the
    // subtraction cannot wrap.
    const size_t day = static_cast<size_t>(DayCount() - 1);
    return day < m_aDailyReward.size() ? &m_aDailyReward[day] : nullptr;
}

TimeSpan DailyMissionDataManager::TimeSpanToExpire()
{
    // Without the check first, a mission past its expiry would give a negative time.
    CheckExpire();
    return CurrentMissionExpireDateTime() - DateTime::UtcNow();
}

std::string DailyMissionDataManager::NextDailyMissionLetter()
{
    CheckExpire();
    if (CurrentMissionSuccess() || m_strDailyMissionWord.empty())
        return {};
    // A restored count may exceed a word that has since become shorter.
    const int32_t last = static_cast<int32_t>(m_strDailyMissionWord.size()) - 1;
    // The number of letters held is also the index of the next one: with one letter of "CAT" the
    // next is "A". If all are held but the mission is not marked complete, the last letter is
    // offered again.
    const int32_t at = std::clamp(ObtainLetterCount(), 0, last);
    return m_strDailyMissionWord.substr(static_cast<size_t>(at), 1);
}

void DailyMissionDataManager::ObtainOneLetter()
{
    CheckExpire();
    // A completed word takes no more letters, which keeps the reward below to one payment per
    // word.
    if (!m_ppnObtainLetterCount || CurrentMissionSuccess() || m_strDailyMissionWord.empty())
        return;
    const int32_t length = static_cast<int32_t>(m_strDailyMissionWord.size());
    const int32_t count = std::min(ObtainLetterCount() + 1, length);
    m_ppnObtainLetterCount->SetValue(count);
    // Listeners already see the new count here, but at the last letter the mission is not yet
    // marked complete.
    OnObtainOneLetter.Raise();
    if (count < length)
        return;

    // Success is stored before the reward and the events, so a listener that calls back into this
    // method is turned away by the check at the top.
    m_ppnCurrentMissionSuccess->SetValue(PlayerPrefsValue::TRUE);
    if (const DailyMissionRewardData* reward = CurrentRewardData()) {
        // The row is copied so that the value passed to listeners does not depend on the reward
        // table staying in place during AddItem. A count of zero or less adds no item, yet
        // completion is still announced.
        const DailyMissionRewardData paid = *reward;
        if (paid.RewardItemCount > 0)
            Inventory::Instance().AddItem(ItemDataCSV::ConvertItemId(paid.RewardItemID), paid.RewardItemCount);
        OnCompleteDailyMission.Raise(paid);
    } else {
        Log::Error("no daily reward for day ", DayCount());
    }
    // The task manager is told even when the day has no reward row, because the word was completed
    // all the same.
    UserTaskManager::Instance().OnCompleteDailyMission();
}

void DailyMissionDataManager::CheckExpire()
{
    if (!m_ppdtCurrentMissionExpireDateTime)
        return;
    const DateTime now = DateTime::UtcNow();
    const DateTime expiry = m_ppdtCurrentMissionExpireDateTime->Value();
    // At the exact moment of expiry the mission is still valid, in line with NextExpireDateTime,
    // which returns the current time at that moment.
    if (now <= expiry)
        return;
    // The streak goes on only if the word was completed and less than a day has passed since
    // expiry. With day 2 completed and expiry on Monday at 04:00, a check on Monday at 10:00 gives
    // day 3, one on Tuesday at 04:00 gives day 1. DayCount is clamped, so with five days the
    // stored number stops at 6 and is read as 5.
    int32_t day = 1;
    if (CurrentMissionSuccess() && now - expiry < TimeSpan::FromDays(1))
        day = DayCount() + 1;
    m_ppnDayCount->SetValue(day);
    // This clears the success flag, so the streak day has to be worked out before it.
    ChangeWord();
    // The new expiry is stored before the event, so a listener that asks for the time or the
    // letter does not trigger a second change.
    m_ppdtCurrentMissionExpireDateTime->SetValue(NextExpireDateTime());
    OnChangeDailyMission.Raise();
}

void DailyMissionDataManager::ChangeWord()
{
    const int32_t current = m_ppnCurrentDailyMissionID->Value();
    std::vector<const DailyMissionData*> others;
    for (const DailyMissionData& row : m_aDailyMissionData)
        if (row.ID != current)
            others.push_back(&row);
    // Leaving out the current id keeps the same word from coming twice in a row. With no other row
    // the current word starts again, and with an empty table SetWord receives null.
    if (!others.empty())
        SetWord(others[static_cast<size_t>(Random::Range(0, static_cast<int>(others.size())))]);
    else
        SetWord(FindWord(current));
}

void DailyMissionDataManager::SetWord(const DailyMissionData* row)
{
    // With null the id and the word stay as they are, but the letters and the success flag are
    // still reset, so the new mission day starts from zero.
    if (row) {
        m_ppnCurrentDailyMissionID->SetValue(row->ID);
        m_strDailyMissionWord = row->Text;
    }
    m_ppnObtainLetterCount->SetValue(0);
    m_ppnCurrentMissionSuccess->SetValue(PlayerPrefsValue::FALSE);
}

} // namespace zib
