#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "data/table/DataLoader.hpp"
#include "data/content/PatternItemData.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// The pattern-item rows by pattern name. Its own table loader.
class PatternItemDataManager final : public DataLoader, public engine::Singleton<PatternItemDataManager> {
    friend class engine::Singleton<PatternItemDataManager>;
public:

    // A table without rows keeps the current map; otherwise the map is
    // rebuilt, a later row of the same name winning. An unknown kind makes
    // the table malformed.
    TableResult SetData(std::string_view strCSV) override;
    void DataClear() override { m_PatternItemDatas.clear(); }

    // None for an empty or unknown name.
    const PatternItemData* GetPatternItemData(std::string_view name) const;
    const std::map<std::string, PatternItemData, std::less<>>& PatternItems() const { return m_PatternItemDatas; }

private:
    PatternItemDataManager() = default;

    std::map<std::string, PatternItemData, std::less<>> m_PatternItemDatas;
};

} // namespace zib
