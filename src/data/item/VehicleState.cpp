/*
 * Tracks which option slots are owned and switched on, and derives the set of active skills from
 * them. Each change of slots ends in Refresh, which looks up the vehicle's row while it is missing
 * and rebuilds the set.
 */
#include "data/item/VehicleState.hpp"

#include "data/content/VehicleDataManager.hpp"

namespace zib {

VehicleState::VehicleState(int32_t vehicleID) : m_vehicleID(vehicleID) { Refresh(); }

bool VehicleState::HasOption(int32_t index) const
{
    return InRange(index) && m_optionPossessionList[static_cast<size_t>(index)];
}

bool VehicleState::IsOptionActivated(int32_t index) const
{
    // HasOption checks the range before the array is indexed and hides an activation flag set on a
    // slot that is not owned.
    return HasOption(index) && m_optionActivationList[static_cast<size_t>(index)];
}

void VehicleState::AddOption(int32_t index)
{
    if (!InRange(index))
        return;
    m_optionPossessionList[static_cast<size_t>(index)] = true;
    m_optionActivationList[static_cast<size_t>(index)] = true;
    Refresh();
}

void VehicleState::SetOptionActive(int32_t index, bool isActive)
{
    if (!InRange(index))
        return;
    m_optionActivationList[static_cast<size_t>(index)] = isActive;
    Refresh();
}

void VehicleState::SetSlots(const Slots& possession, const Slots& activation)
{
    for (size_t i = 0; i < possession.size(); ++i) {
        m_optionPossessionList[i] = possession[i];
        // Owned {1,0,0} with active {1,1,0} is kept as active {1,0,0}.
        m_optionActivationList[i] = possession[i] && activation[i];
    }
    Refresh();
}

const std::set<VehicleSkillType>& VehicleState::ActiveSkillList() const
{
    if (!m_vehicleData)
        Refresh();
    return m_activeSkillList;
}

void VehicleState::Refresh() const
{
    if (!m_vehicleData) {
        m_vehicleData = VehicleDataManager::Instance().GetVehicleData(m_vehicleID);
        // The set stays empty until a row is found; ActiveSkillList tries the lookup again.
        if (!m_vehicleData)
            return;
    }
    m_activeSkillList.clear();
    const std::shared_ptr<const VehicleOptionData> option = m_vehicleData->GetOption();
    // Each active slot inserts the same SkillType, so the set holds at most one skill.
    for (int32_t i = MAX_OPTION_COUNT - 1; i >= 0; --i)
        if (IsOptionActivated(i) && option)
            m_activeSkillList.insert(option->SkillType);
}

} // namespace zib
