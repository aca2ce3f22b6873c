#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "data/prefs/PlayerPrefsString.hpp"
#include "data/item/VehicleState.hpp"
#include "engine/core/Event.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// The owned vehicles with their option slots, stored as "VehicleList".
// Every player owns vehicle 0 with slot 0. States are shared: the profile
// keeps the selected one, and the restart clears the two at different times.
class VehicleInventory : public engine::Singleton<VehicleInventory> {
    friend class engine::Singleton<VehicleInventory>;
public:
    static void DataClear();

    VehicleInventory(const VehicleInventory&) = delete;
    VehicleInventory& operator=(const VehicleInventory&) = delete;

    bool HasVehicle(int32_t vehicleId) const { return GetVehicleState(vehicleId) != nullptr; }
    // None when not owned.
    std::shared_ptr<VehicleState> GetVehicleState(int32_t vehicleId) const;
    // In the order first owned.
    const std::vector<std::pair<int32_t, std::shared_ptr<VehicleState>>>& VehicleList() const { return m_vehicleList; }

    // Adds the vehicle if not owned; with bAddNew also stores, asks for a
    // cloud save and raises Event_OnObtainWing.
    std::shared_ptr<VehicleState> AddVehicle(int32_t vehicleId, bool bAddNew, bool bReadd);
    // For an owned vehicle; the list is stored in every case.
    void AddVehicleOption(int32_t vehicleId, int32_t optionIndex);
    void SetVehicleOptionActive(int32_t vehicleId, int32_t optionIndex, bool isActive);

    // vehicleId, bReadd.
    static Event<int32_t, bool> Event_OnObtainWing;

    std::string ToJson() const;

private:
    VehicleInventory();
    bool MergeJson(std::string_view text);
    void Store();


    std::vector<std::pair<int32_t, std::shared_ptr<VehicleState>>> m_vehicleList;
    std::shared_ptr<PlayerPrefsString> m_ppstrVehicleList;
};

} // namespace zib
