#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/store/BuyResultType.hpp"
#include "data/progress/Mission.hpp"
#include "data/progress/MissionSerializer.hpp"
#include "data/progress/MissionSet.hpp"
#include "engine/core/Event.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// The missions: exactly one set of three is current, fed by the router; a
// finished set pays and the next one starts, repeating from the table's
// marked row past its end. Stored as "MissionProgress".
//
// Lives for the whole process (the restart keeps it); each table load
// rebuilds the sets and reads the stored text again.
class MissionManager : public engine::Singleton<MissionManager> {
    friend class engine::Singleton<MissionManager>;
public:
    using ON_SKIP_MISSION = std::function<void()>;


    MissionManager(const MissionManager&) = delete;
    MissionManager& operator=(const MissionManager&) = delete;

    std::shared_ptr<MissionSet> CurrentMissionSet() const { return m_currentMissionSet; }
    // The current set's number + 1, or 1 when there is none.
    int32_t CurrentMissionSetNumber() const;

    void OnProgressEvent(int32_t eventTypeID, int32_t itemID, int64_t progressCount, int32_t resetEventType);
    void OnResetEvent(int32_t resetEventType);
    void ResetProgressByEventType(int32_t eventTypeID, int32_t itemID);

    // Pays keys or coins and completes the mission (SUCCESS; callBack is not
    // called), or asks for a rewarded ad and returns FAIL_INVALID_ARGUMENT at
    // once: only a successful ad completes the mission, and then callBack
    // runs. A mission that is not the current set's active one at its
    // position fails with FAIL_INVALID_ARGUMENT; a shortage consumes nothing.
    BUY_RESULT_TYPE SkipMission(const std::shared_ptr<Mission>& mission, ON_SKIP_MISSION callBack);

    // The set for a number: the table's own below the table's length, past it
    // a new set with that number over the missions of the repeating rows.
    // None for a negative number or an empty table.
    std::shared_ptr<MissionSet> GetMissionSet(int32_t setNumber) const;
    const std::vector<std::shared_ptr<MissionSet>>& MissionSetList() const { return m_missionSetList; }
    int32_t RoundBaseIndex() const { return m_nMissionSetRoundBaseIndex; }

    void OnDataLoadComplete(std::vector<std::shared_ptr<MissionSet>> sets, int32_t roundBaseIndex);
    void Save();

    Event<MissionSet&, Mission&, int64_t> OnMissionProgress;
    Event<MissionSet&, Mission&> OnMissionComplete;
    Event<MissionSet&> OnMissionSetComplete;
    Event<MissionSet&> OnNewMissionSet;

private:
    friend class MissionSet;

    MissionManager() = default;
    // Pays the set once, moves to the next one, saves, announces it.
    void HandleMissionSetComplete(MissionSet& missionSet);


    std::shared_ptr<MissionSet> m_currentMissionSet;
    std::vector<std::shared_ptr<MissionSet>> m_missionSetList;
    MissionSerializer m_serializer;
    int32_t m_nMissionSetRoundBaseIndex = -1;
};

} // namespace zib
