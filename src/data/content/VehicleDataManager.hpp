#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/table/DataLoader.hpp"
#include "data/content/DisplayStringCSV.hpp"
#include "data/content/VehicleData.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// The vehicles by id, in the order their ids first appear. Its own table
// loader; the vehicle name table fills the names, also when it loads first.
class VehicleDataManager final : public DataLoader, public engine::Singleton<VehicleDataManager> {
    friend class engine::Singleton<VehicleDataManager>;
public:

    // A later row with the same id replaces the option; an unknown payment
    // item or skill name makes the table malformed.
    TableResult SetData(std::string_view strCSV) override;
    void DataClear() override;

    std::shared_ptr<VehicleData> GetVehicleData(int32_t vehicleId) const;
    std::vector<std::shared_ptr<VehicleData>> GetVehicleDataList() const;
    static std::string VehicleIDString(int32_t vehicleId);

    // Names in the current language; rows that arrive before the vehicles
    // wait for them, rows whose id is not a number are skipped.
    void ApplyDisplayString(const std::vector<DisplayStringCSV>& rows);

private:
    VehicleDataManager() = default;

    std::map<int32_t, std::shared_ptr<VehicleData>> m_dicVehicleData;
    std::vector<int32_t> m_order;
    std::vector<DisplayStringCSV> m_displayStringCSVList;
};

} // namespace zib
