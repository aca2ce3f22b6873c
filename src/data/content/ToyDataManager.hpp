#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/table/DataLoader.hpp"
#include "data/content/ToyData.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// The companion toys by toy character, in table order. Its own table loader.
class ToyDataManager final : public DataLoader, public engine::Singleton<ToyDataManager> {
    friend class engine::Singleton<ToyDataManager>;
public:

    // Appends to what is held (a restart pass clears first).
    TableResult SetData(std::string_view strCSV) override;
    void DataClear() override { m_dicToyDataList.clear(); }

    const std::map<int32_t, std::vector<ToyData>>& GetToyDataList() const { return m_dicToyDataList; }
    // None when that toy character has no such costume (or no rows, logged).
    const ToyData* GetToyData(int32_t characterId, int32_t costumeId) const;
    static std::string GetToyIDString(int32_t characterId, int32_t costumeId);

private:
    ToyDataManager() = default;

    std::map<int32_t, std::vector<ToyData>> m_dicToyDataList;
};

} // namespace zib
