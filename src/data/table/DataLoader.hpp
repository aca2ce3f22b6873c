#pragma once

#include <string_view>

#include "data/table/TableResult.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The contract of every table loader. SetData reads the whole text first and
// changes its holder only when the table is well formed, so a rejected table
// leaves the holder as it was and the caller can fall back to another copy.
class DataLoader {
public:
    virtual ~DataLoader() = default;
    virtual TableResult SetData(std::string_view strCSV) = 0;
    // Empties the holder before the table is loaded again (a restart pass).
    virtual void DataClear() = 0;
};

} // namespace zib
