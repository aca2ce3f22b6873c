#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>

#include "data/content/ContentTypes.hpp"
#include "data/content/VehicleData.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// One owned vehicle with its three option slots (owned, and switched on).
// A new vehicle owns and uses slot 0. Its active skills are the skill of the
// vehicle's option while any slot is owned and on.
class VehicleState {
public:
    static constexpr int32_t MAX_OPTION_COUNT = 3;
    using Slots = std::array<bool, MAX_OPTION_COUNT>;

    explicit VehicleState(int32_t vehicleID);
    VehicleState(const VehicleState&) = delete;
    VehicleState& operator=(const VehicleState&) = delete;

    int32_t VehicleID() const { return m_vehicleID; }
    // False for an index outside 0..2.
    bool HasOption(int32_t index) const;
    bool IsOptionActivated(int32_t index) const;
    // Owns and switches on the slot; an index outside 0..2 changes nothing.
    void AddOption(int32_t index);
    // Switches an owned slot on or off; ownership stays.
    void SetOptionActive(int32_t index, bool isActive);
    // Both lists at once (a stored entry); a slot is on only when owned.
    void SetSlots(const Slots& possession, const Slots& activation);

    // Looks the vehicle's row up first if it is not known yet.
    const std::set<VehicleSkillType>& ActiveSkillList() const;
    std::shared_ptr<const VehicleData> GetVehicleData() const { return m_vehicleData; }

    void Refresh() const;

private:
    static bool InRange(int32_t index) { return index >= 0 && index < MAX_OPTION_COUNT; }

    int32_t m_vehicleID;
    Slots m_optionPossessionList{true, false, false};
    Slots m_optionActivationList{true, false, false};
    // The row and the skills follow the table, which reloads; a read may look them up.
    mutable std::shared_ptr<const VehicleData> m_vehicleData;
    mutable std::set<VehicleSkillType> m_activeSkillList;
};

} // namespace zib
