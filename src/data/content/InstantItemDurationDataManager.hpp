#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/table/DataLoader.hpp"
#include "data/content/InstantItemDurationData.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// Durations of the timed run items per upgrade level. Its own table loader.
class InstantItemDurationDataManager final : public DataLoader, public engine::Singleton<InstantItemDurationDataManager> {
    friend class engine::Singleton<InstantItemDurationDataManager>;
public:

    TableResult SetData(std::string_view strCSV) override;
    void DataClear() override { m_aInstantItemDurationData.clear(); }

    // The first matching row's duration; with none, the error line
    // "No Duration Data : <item>, <level>" and 0.
    float GetDuration(int32_t itemId, int64_t upgrade) const;
    const std::vector<InstantItemDurationData>& Durations() const { return m_aInstantItemDurationData; }

private:
    InstantItemDurationDataManager() = default;

    std::vector<InstantItemDurationData> m_aInstantItemDurationData;
};

} // namespace zib
