#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/table/DataLoader.hpp"
#include "data/content/DisplayStringCSV.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// Costume names in the current language, keyed "character_costume" ("0_0").
// Its own table loader.
class CostumeNameManager final : public DataLoader, public engine::Singleton<CostumeNameManager> {
    friend class engine::Singleton<CostumeNameManager>;
public:
    class CostumeNameDataFromCSV : public DisplayStringCSV {
    public:
        std::span<const CsvField> Fields() const override;
        std::string CostumeID;
    };

    class CostumeNameData {
    public:
        std::string CostumeID;
        std::string Name;
    };


    // Always starts a new list; the first row of a key wins at lookup.
    TableResult SetData(std::string_view strCSV) override;
    void DataClear() override { m_listCostumeNameData.clear(); }

    // None when the key has no name.
    const std::string* GetNameByID(std::string_view costumeKey) const;

private:
    CostumeNameManager() = default;

    std::vector<CostumeNameData> m_listCostumeNameData;
};

} // namespace zib
