#pragma once

#include <cstdint>

#include "data/table/DataLoader.hpp"
#include "data/content/DisplayStringTypes.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// Pours one phrase table into the phrase store under its category.
class DisplayStringDataLoader final : public DataLoader {
public:
    DisplayStringDataLoader(int32_t dataGid, DISPLAYSTRING_CATEGORY_TYPE categoryType)
        : DataGid(dataGid), CategoryType(categoryType)
    {
    }

    TableResult SetData(std::string_view strCSV) override;
    // The phrase store is emptied by DisplayStringManager::Setup instead.
    void DataClear() override {}

    int32_t DataGid;
    DISPLAYSTRING_CATEGORY_TYPE CategoryType;
};

} // namespace zib
