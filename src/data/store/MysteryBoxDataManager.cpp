/*
 * Builds weighted lotteries from mystery-box tables and draws rewards from them. Build checks the
 * rows and turns the weights of each box type into running sums; SetData keeps the result under
 * the box item. PickReward draws a number from 1 to the type's total, Find maps it to a row by
 * binary search, and a second draw sets the count. The totals and the running sums must agree, so
 * both are made in the same pass.
 */
#include "data/store/MysteryBoxDataManager.hpp"

#include <algorithm>

#include "data/content/ItemDataCSV.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

namespace zib {

namespace {

// The box types of a box item, by value order.
template <class Names>
void AppendTypes(const Names& names, std::vector<std::pair<int32_t, std::string_view>>& out)
{
    // Order matters: Build adds one total per type in this order, and WeightSum uses the type's
    // value as the index. The values in a name table must therefore run 0, 1, 2 without gaps.
    for (const auto& n : names)
        out.emplace_back(static_cast<int32_t>(n.value), n.name);
}

} // namespace

TableResult MysteryBoxDataManager::MysteryBoxLottery::Build(int32_t boxItemId,
                                                            const CSV2Class<MysteryBoxItemData>& rows,
                                                            MysteryBoxLottery& out)
{
    std::vector<std::pair<int32_t, std::string_view>> types;
    // The super box has just COMMON, so for its table the Weight_AD column is neither checked nor
    // used.
    if (boxItemId == static_cast<int32_t>(ITEM_PREDEFINED_ID::T_SUPER_RANDOM_BOX))
        AppendTypes(MysteryBoxManager::kSuperMysteryBoxTypeNames, types);
    else
        AppendTypes(MysteryBoxManager::kMysteryBoxTypeNames, types);

    // Each row is copied once and shared by the lists of all types, so the lottery does not depend
    // on the reader after loading.
    std::vector<std::shared_ptr<const MysteryBoxItemData>> shared;
    const auto& all = rows.All();
    for (size_t i = 0; i < all.size(); ++i) {
        const MysteryBoxItemData& row = all[i];
        std::optional<int32_t> item = ItemDataCSV::TryConvertItemId(row.ItemID);
        if (!item || *item == 0)
            return TableResult::Fail(rows.LineOf(i), rows.ColumnOf("ItemID"),
                                     StrCat("\"", row.ItemID, "\" is not an item to reward"));
        // A negative count would take items from the player who opens the box.
        if (row.CountMin < 0 || row.CountMax < 0)
            return TableResult::Fail(rows.LineOf(i), rows.ColumnOf(row.CountMin < 0 ? "CountMin" : "CountMax"),
                                     "a count below 0");
        shared.push_back(std::make_shared<const MysteryBoxItemData>(row));
    }

    // Filled apart from out, which is assigned after the last check; a failure leaves the caller's
    // lottery unchanged.
    MysteryBoxLottery lottery;
    for (const auto& [type, name] : types) {
        // The entry is created even when no row has a weight for the type; its list is then empty
        // and its total 0.
        std::vector<MysteryBoxWeightIndex>& list = lottery.m_dicWeightIndexList[type];
        // 64 bits let the sum pass INT32_MAX and be tested before it is narrowed. One more 32-bit
        // weight cannot overflow it.
        int64_t sum = 0;
        for (size_t i = 0; i < shared.size(); ++i) {
            const int32_t weight = shared[i]->WeightOf(name);
            const std::string column = StrCat("Weight_", name);
            if (weight < 0)
                return TableResult::Fail(rows.LineOf(i), rows.ColumnOf(column), "a weight below 0");
            // A row of weight 0 can never win. Leaving it out keeps the running sums strictly
            // rising, so each entry owns at least one number.
            if (weight == 0)
                continue;
            sum += weight;
            if (sum > INT32_MAX)
                return TableResult::Fail(rows.LineOf(i), rows.ColumnOf(column),
                                         StrCat("the weights of ", name, " add up beyond ", INT32_MAX));
            // Weights 5, 0 and 3 give entries 5 and 8: draws 1 to 5 win the first row, 6 to 8 the
            // third.
            list.push_back({shared[i], static_cast<int32_t>(sum)});
        }
        lottery.m_listWeightSum.push_back(static_cast<int32_t>(sum));
    }
    out = std::move(lottery);
    return TableResult::Ok();
}

int32_t MysteryBoxDataManager::MysteryBoxLottery::WeightSum(int32_t type) const
{
    if (type < 0 || static_cast<size_t>(type) >= m_listWeightSum.size())
        return 0;
    return m_listWeightSum[static_cast<size_t>(type)];
}

const MysteryBoxItemData* MysteryBoxDataManager::MysteryBoxLottery::Find(int32_t type, int32_t r) const
{
    auto it = m_dicWeightIndexList.find(type);
    // A draw below 1 is refused here, because the search would otherwise return the first row for
    // it.
    if (it == m_dicWeightIndexList.end() || r < 1)
        return nullptr;
    const std::vector<MysteryBoxWeightIndex>& list = it->second;
    // Finds the first entry whose running sum is at least r: with sums 5 and 8, r = 6 passes 5 and
    // stops at 8. An r above the total reaches the end. The row returned belongs to the lottery,
    // so the pointer must not outlive it.
    auto found = std::lower_bound(list.begin(), list.end(), r,
                                  [](const MysteryBoxWeightIndex& e, int32_t v) { return e.MaxWeightIndex < v; });
    return found == list.end() ? nullptr : found->ItemData.get();
}

TableResult MysteryBoxDataManager::SetData(int32_t boxItemId, const CSV2Class<MysteryBoxItemData>& rows)
{
    MysteryBoxLottery lottery;
    if (TableResult result = MysteryBoxLottery::Build(boxItemId, rows, lottery); !result)
        return result;
    // Replaces the contents in place, so rows found in the earlier lottery must no longer be used.
    m_dicLottery[boxItemId] = std::move(lottery);
    return TableResult::Ok();
}

const MysteryBoxDataManager::MysteryBoxLottery* MysteryBoxDataManager::GetLottery(int32_t boxItemId) const
{
    auto it = m_dicLottery.find(boxItemId);
    return it == m_dicLottery.end() ? nullptr : &it->second;
}

std::optional<MysteryBoxDataManager::MysteryBoxReward> MysteryBoxDataManager::PickReward(int32_t boxItemId,
                                                                                        int32_t type) const
{
    const MysteryBoxLottery* lottery = GetLottery(boxItemId);
    // A missing lottery counts as a total of 0, so one test covers both cases and lottery is not
    // null below it.
    const int32_t total = lottery ? lottery->WeightSum(type) : 0;
    if (total <= 0) {
        Log::Error("mystery box ", boxItemId, " has nothing to draw for type ", type);
        return std::nullopt;
    }
    // Every unit of weight can be drawn, the last row's included.
    const int32_t r = Random::Global().IntInclusive(1, total);
    const MysteryBoxItemData* row = lottery->Find(type, r);
    if (!row)
        return std::nullopt;
    MysteryBoxReward reward;
    reward.ItemID = ItemDataCSV::ConvertItemId(row->ItemID);
    reward.ItemCount = row->CountMin;
    // CountMin 2 and CountMax 5 give 2, 3 or 4. When CountMax is equal or smaller the count stays
    // CountMin, which also keeps the range of the draw from being empty. A count of 0 is possible.
    if (row->CountMin < row->CountMax)
        reward.ItemCount = Random::Global().IntInclusive(row->CountMin, row->CountMax - 1);
    return reward;
}

} // namespace zib
