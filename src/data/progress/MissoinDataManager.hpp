#pragma once

#include <optional>
#include <vector>

#include "data/content/DisplayStringCSV.hpp"
#include "data/progress/MissionData.hpp"
#include "data/progress/MissionSetData.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// Builds the mission sets once the set table, the mission table and the
// mission phrase table have all arrived, hands them to the mission manager
// and forgets the tables.
class MissoinDataManager : public engine::Singleton<MissoinDataManager> {
    friend class engine::Singleton<MissoinDataManager>;
public:
    void SetMissionSetData(std::vector<MissionSetData> rows);
    void SetMissionData(std::vector<MissionData> rows);
    void SetStringData(std::vector<DisplayStringCSV> rows);
    void ClearMissionSetData() { m_missionSetData.reset(); }
    void ClearMissionData() { m_missionData.reset(); }
    void ClearStringData() { m_stringData.reset(); }

private:
    MissoinDataManager() = default;
    void BuildIfComplete();

    std::optional<std::vector<MissionSetData>> m_missionSetData;
    std::optional<std::vector<MissionData>> m_missionData;
    std::optional<std::vector<DisplayStringCSV>> m_stringData;
};

} // namespace zib
