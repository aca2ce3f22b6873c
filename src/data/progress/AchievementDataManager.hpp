#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "data/progress/AchievementData.hpp"
#include "data/content/DisplayStringCSV.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// Builds the achievements once both the achievement table and its phrase
// table have arrived (whichever comes second triggers it), hands them to the
// achievement manager and forgets both tables.
class AchievementDataManager : public engine::Singleton<AchievementDataManager> {
    friend class engine::Singleton<AchievementDataManager>;
public:
    void SetAchievementData(std::vector<AchievementData> rows);
    void SetStringData(std::vector<DisplayStringCSV> rows);
    void ClearAchievementData() { m_achievementData.reset(); }
    void ClearStringData() { m_stringData.reset(); }

private:
    AchievementDataManager() = default;
    void BuildIfComplete();

    std::optional<std::vector<AchievementData>> m_achievementData;
    std::optional<std::vector<DisplayStringCSV>> m_stringData;
};

} // namespace zib
