#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/table/DataLoader.hpp"
#include "data/content/DisplayStringCSV.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// Companion-toy names in the current language, keyed "toycharacter_toycostume" ("0_0").
// Its own table loader.
class ToyNameManager final : public DataLoader {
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

    static ToyNameManager& Instance();
    static std::shared_ptr<ToyNameManager> InstancePtr();

    // Always starts a new list; the first row of a key wins at lookup.
    TableResult SetData(std::string_view strCSV) override;
    void DataClear() override { m_listToyNameData.clear(); }

    // None when the key has no name.
    const std::string* GetNameByID(std::string_view toyKey) const;

private:
    ToyNameManager() = default;
    static std::shared_ptr<ToyNameManager> s_objSingleton;

    std::vector<ToyNameData> m_listToyNameData;
};

} // namespace zib
