#pragma once

#include <cstdint>

#include "data/table/DataLoader.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// Loads one mystery-box table into the lottery of its box item
// (T_RANDOM_BOX or T_SUPER_RANDOM_BOX).
class MysteryBoxDataLoader final : public DataLoader {
public:
    explicit MysteryBoxDataLoader(int32_t boxItemId) : m_boxItemId(boxItemId) {}

    // The regular box's table also re-reads the stored box queue.
    TableResult SetData(std::string_view strCSV) override;
    // Drops this box item's lottery only.
    void DataClear() override;

private:
    int32_t m_boxItemId;
};

} // namespace zib
