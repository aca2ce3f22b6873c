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

// Companion-toy names in the current language, keyed "toycharacter_toycostume" ("0_0").
// Its own table loader.
class ToyNameManager final : public DataLoader, public engine::Singleton<ToyNameManager> {
    friend class engine::Singleton<ToyNameManager>;
public:
    class ToyNameDataFromCSV : public DisplayStringCSV {
    public:
        std::span<const CsvField> Fields() const override;
        std::string ToyID;
    };

    class ToyNameData {
    public:
        std::string ToyID;
        std::string Name;
    };


    // Always starts a new list; the first row of a key wins at lookup.
    TableResult SetData(std::string_view strCSV) override;
    void DataClear() override { m_listToyNameData.clear(); }

    // None when the key has no name.
    const std::string* GetNameByID(std::string_view toyKey) const;

private:
    ToyNameManager() = default;

    std::vector<ToyNameData> m_listToyNameData;
};

} // namespace zib
