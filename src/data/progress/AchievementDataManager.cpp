/*
 * Joins two tables that may arrive in either order into one list of achievements. Each setter
 * stores its table and tries the build, which does nothing until both are held. The build makes
 * one achievement per row, attaches the phrases in the current language and hands the list over.
 * Both tables are dropped before that, so the next build waits for both again.
 */
#include "data/progress/AchievementDataManager.hpp"

#include "data/progress/AchievementManager.hpp"
#include "data/content/ItemDataCSV.hpp"
#include "data/progress/UserTaskManager.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "library/util/NumberText.hpp"

namespace zib {

void AchievementDataManager::SetAchievementData(std::vector<AchievementData> rows)
{
    m_achievementData = std::move(rows);
    BuildIfComplete();
}

void AchievementDataManager::SetStringData(std::vector<DisplayStringCSV> rows)
{
    m_stringData = std::move(rows);
    BuildIfComplete();
}

void AchievementDataManager::BuildIfComplete()
{
    // The optional tells a table that has not arrived from one that arrived without rows; the
    // second kind lets the build go on.
    if (!m_achievementData || !m_stringData)
        return;
    std::vector<std::shared_ptr<Achievement>> achievements;
    achievements.reserve(m_achievementData->size());
    for (size_t r = 0; r < m_achievementData->size(); ++r) {
        const AchievementData& row = (*m_achievementData)[r];
        // The first argument is the position of the row, not its Index column, because the phrases
        // below find their achievement by position.
        achievements.push_back(std::make_shared<Achievement>(
            static_cast<int32_t>(r), row.eventTypeID, UserTaskManager::ParseTargetItemIdList(row.TargetItemIDList),
            UserTaskManager::GetResetEventTypeIDList(row.ResetEventType), ItemDataCSV::ConvertItemId(row.RewardItemID),
            row.completeCounts, row.rewardCounts));
    }
    const std::string_view language = LocalizationManager::Instance().Language();
    for (const DisplayStringCSV& phrase : *m_stringData) {
        std::string_view id = phrase.ID;
        // An 's' marks a tier text and the last character is then cut off: "12s" sets the tier
        // text of row 12, "12" its title. An id that is not a number after that, or lies past the
        // last row, is skipped.
        const bool isTierText = id.find('s') != std::string_view::npos;
        if (isTierText)
            id.remove_suffix(1);
        std::optional<int32_t> row = NumberText::ParseInt32(id);
        if (!row || *row < 0 || static_cast<size_t>(*row) >= achievements.size())
            continue;
        std::string text(phrase.GetStringByLanguage(language));
        if (isTierText)
            achievements[static_cast<size_t>(*row)]->SetSubAchievementDisplayStringTemplate(std::move(text));
        else
            achievements[static_cast<size_t>(*row)]->SetDisplayString(std::move(text));
    }
    m_achievementData.reset();
    m_stringData.reset();
    AchievementManager::Instance().OnDataLoadComplete(std::move(achievements));
}

} // namespace zib
