#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "data/table/CSV2Class.hpp"
#include "data/store/MysteryBoxItemData.hpp"
#include "data/store/MysteryBoxManager.hpp"
#include "data/table/TableResult.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// The weighted lotteries of the mystery boxes: one per box item, with one
// weight list per box type.
class MysteryBoxDataManager : public engine::Singleton<MysteryBoxDataManager> {
    friend class engine::Singleton<MysteryBoxDataManager>;
public:
    using MysteryBoxReward = MysteryBoxManager::MysteryBoxReward;

    class MysteryBoxLottery {
    public:
        class MysteryBoxWeightIndex {
        public:
            std::shared_ptr<const MysteryBoxItemData> ItemData;
            // The running weight sum up to and including this row.
            int32_t MaxWeightIndex = 0;
        };

        // The lottery of one table for its box item: T_SUPER_RANDOM_BOX has
        // the super box's types, any other box the regular ones. Fails on a
        // weight or count below 0, a reward that is not an item, or a total
        // weight beyond 32 bits.
        static TableResult Build(int32_t boxItemId, const CSV2Class<MysteryBoxItemData>& rows,
                                 MysteryBoxLottery& out);

        // 0 for a type the lottery does not have.
        int32_t WeightSum(int32_t type) const;
        // The row that a draw of r (1 .. WeightSum) wins, or none outside that range.
        const MysteryBoxItemData* Find(int32_t type, int32_t r) const;

        std::vector<int32_t> m_listWeightSum;
        std::map<int32_t, std::vector<MysteryBoxWeightIndex>> m_dicWeightIndexList;
    };


    // Builds and keeps the box item's lottery, replacing an earlier one; a
    // rejected table leaves the earlier lottery.
    TableResult SetData(int32_t boxItemId, const CSV2Class<MysteryBoxItemData>& rows);
    void DataClear(int32_t boxItemId) { m_dicLottery.erase(boxItemId); }
    const MysteryBoxLottery* GetLottery(int32_t boxItemId) const;

    // A draw from the box item's lottery for one box type: the row is drawn
    // over the whole weight, its count from CountMin up to CountMax - 1.
    // None when that box has no lottery or the type weighs nothing.
    std::optional<MysteryBoxReward> PickReward(int32_t boxItemId, int32_t type) const;

private:
    MysteryBoxDataManager() = default;

    std::map<int32_t, MysteryBoxLottery> m_dicLottery;
};

} // namespace zib
