/*
 * Shows the daily word, its countdown and its reward, all read from DailyMissionDataManager. A
 * change of the daily mission refreshes all three parts, while the countdown is also rewritten
 * each frame through Update. Nothing about the mission is kept here but the last time text.
 */
#include "ui/lobby/CurrentDailyMissionInfo.hpp"

#include "data/progress/DailyMissionDataManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"
#include "engine/ui/text/Utf8.hpp"
#include "ui/lobby/LobbyWidgetSupport.hpp"

namespace zib {

void CurrentDailyMissionInfo::Awake()
{
    Listen(DailyMissionDataManager::OnChangeDailyMission, [this] {
        UpdateWord();
        UpdateDescription();
        UpdateReward();
    });
}

void CurrentDailyMissionInfo::OnEnable()
{
    // The description is left out here because Update writes it every frame.
    UpdateWord();
    UpdateReward();
}

std::string CurrentDailyMissionInfo::ColouredWord(std::string_view word, int64_t found)
{
    // A letter count from an older word (or a restored snapshot) may run past this one.
    size_t cut = 0;
    // Each Decode moves cut past one whole character, so the split never falls inside a multi-byte
    // one. "CAT" with 2 found gives "CA" in gold and then "T"; a count of 9 stops at the word's
    // end, and 0 colours nothing.
    for (int64_t n = 0; n < found && cut < word.size(); ++n)
        engine::Utf8::Decode(word, cut);
    return engine::Format("<color=#FFD800>{0}</color>{1}", word.substr(0, cut), word.substr(cut));
}

// A span of 3723 seconds reads "01:02:03".
std::string CurrentDailyMissionInfo::RemainTime(engine::TimeSpan left)
{
    if (left.ticks < 0)
        left = {};
    return engine::Format("{0:00}:{1:00}:{2:00}", left.Hours(), left.Minutes(), left.Seconds());
}

void CurrentDailyMissionInfo::UpdateWord()
{
    const DailyMissionDataManager& daily = DailyMissionDataManager::Instance();
    LobbyWidget::SetText(i_txtMissionWord, ColouredWord(daily.CurrentMissionWord(), daily.ObtainLetterCount()));
}

void CurrentDailyMissionInfo::UpdateDescription()
{
    DailyMissionDataManager& daily = DailyMissionDataManager::Instance();
    // Asking for the time left runs the day's expiry check first.
    const engine::TimeSpan left = daily.TimeSpanToExpire();
    // Success is read after the expiry check, so the phrase belongs to the same word as the time
    // left.
    const char* phrase = daily.CurrentMissionSuccess() ? "DAILY_MISSION_TIME_TO_NEXT" : "DAILY_MISSION_REMAIN_TIME";
    m_strRemainTime = RemainTime(left);
    LobbyWidget::SetText(i_txtDescription, LobbyWidget::Phrase(phrase) + " : " + m_strRemainTime);
}

void CurrentDailyMissionInfo::UpdateReward()
{
    const DailyMissionRewardData* reward = DailyMissionDataManager::Instance().CurrentRewardData();
    // Without a reward row the icon gets no item and the count is blanked, so an earlier reward's
    // count doesn't linger.
    if (i_imgRewardIcon)
        LobbyWidget::ShowItemIcon(i_imgRewardIcon, reward ? LobbyWidget::RewardItem(reward->RewardItemID) : std::nullopt);
    if (i_txtRewardCount)
        LobbyWidget::SetText(i_txtRewardCount, reward ? engine::Format("x{0}", reward->RewardItemCount) : std::string());
}

} // namespace zib
