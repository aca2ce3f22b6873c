#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "data/table/DataLoader.hpp"
#include "data/content/StageData.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// The stages in table order. Its own table loader.
class StageDataManager final : public DataLoader, public engine::Singleton<StageDataManager> {
    friend class engine::Singleton<StageDataManager>;
public:

    // Stage ids must be unique and the clear condition a known name.
    TableResult SetData(std::string_view strCSV) override;
    void DataClear() override;

    int32_t GetMaximumNumberOfStages() const { return static_cast<int32_t>(list_stages_.size()); }
    const std::vector<std::shared_ptr<StageData>>& GetList() const { return list_stages_; }
    // The stage at this 0-based position in table order. Callers clamp to the
    // table first; an index outside it is logged and gives none.
    std::shared_ptr<const StageData> GetStageData(int32_t index) const;

private:
    StageDataManager() = default;

    std::vector<std::shared_ptr<StageData>> list_stages_;
    std::map<int32_t, std::shared_ptr<StageData>> map_stages_;
};

} // namespace zib
