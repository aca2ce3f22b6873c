/*
 * Checks the weighted draw behind the mystery boxes, from CSV rows to the reward handed out. Build
 * turns each weight column into running sums, Find looks up the row that covers a drawn number,
 * and PickReward draws that number and then a count. Some tests work on a Lottery of their own;
 * the others go through the MysteryBoxDataManager singleton, which is why the fixture clears both
 * boxes around each test. Scripted random numbers make the draws exact.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/table/CSV2Class.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/store/MysteryBoxDataManager.hpp"
#include "data/store/ScriptedRandom.hpp"

using namespace zib;
using Lottery = MysteryBoxDataManager::MysteryBoxLottery;

namespace {

constexpr int32_t kBox = static_cast<int32_t>(ITEM_PREDEFINED_ID::T_RANDOM_BOX);
constexpr int32_t kSuperBox = static_cast<int32_t>(ITEM_PREDEFINED_ID::T_SUPER_RANDOM_BOX);
constexpr int32_t kCommon = static_cast<int32_t>(MysteryBoxManager::MysteryBoxType::COMMON);
constexpr int32_t kAd = static_cast<int32_t>(MysteryBoxManager::MysteryBoxType::AD);

// CountMax stands before CountMin, so "3,1" in a row means 1 as the minimum and 3 as the maximum.
// The header can be replaced to try a table without the AD column.
CSV2Class<MysteryBoxItemData> Rows(std::string_view body, std::string_view header = "ItemID,CountMax,CountMin,Weight_COMMON,Weight_AD")
{
    CSV2Class<MysteryBoxItemData> reader;
    EXPECT_TRUE(reader.Load(std::string(header) + "\n" + std::string(body)).ok());
    return reader;
}

// Hands back the result unchecked, so the caller decides whether a failure is expected.
TableResult Build(std::string_view body, Lottery& out, int32_t box = kBox)
{
    return Lottery::Build(box, Rows(body), out);
}

class MysteryBoxLotteryTest : public ::testing::Test {
protected:
    // Cleared on both sides: before, because another test may have left a table in the singleton,
    // and after, so this one leaves none.
    MysteryBoxLotteryTest() { Clear(); }
    ~MysteryBoxLotteryTest() override { Clear(); }
    static void Clear()
    {
        MysteryBoxDataManager::Instance().DataClear(kBox);
        MysteryBoxDataManager::Instance().DataClear(kSuperBox);
    }
};

} // namespace

TEST_F(MysteryBoxLotteryTest, RunningSumsPerBoxTypeSkipRowsOfWeightZero)
{
    Lottery lottery;
    ASSERT_TRUE(Build("PEANUT,3,1,8,0\n"
                      "T_USE_RIDE,3,1,0,10\n"
                      "COIN,501,100,12,5\n",
                      lottery)
                    .ok());
    // One total per box type: 8 + 12 for COMMON and 10 + 5 for AD. The zero in each column adds
    // nothing and its row is left out below.
    EXPECT_EQ(lottery.m_listWeightSum, (std::vector<int32_t>{20, 15}));
    const auto& common = lottery.m_dicWeightIndexList.at(kCommon);
    ASSERT_EQ(common.size(), 2u);
    EXPECT_EQ(common[0].ItemData->ItemID, "PEANUT");
    // MaxWeightIndex is the last number that still wins the row, so PEANUT covers 1 to 8 and COIN
    // 9 to 20.
    EXPECT_EQ(common[0].MaxWeightIndex, 8);
    EXPECT_EQ(common[1].ItemData->ItemID, "COIN");
    EXPECT_EQ(common[1].MaxWeightIndex, 20);
    const auto& ad = lottery.m_dicWeightIndexList.at(kAd);
    ASSERT_EQ(ad.size(), 2u);
    EXPECT_EQ(ad[0].ItemData->ItemID, "T_USE_RIDE");
    EXPECT_EQ(ad[1].MaxWeightIndex, 15);

    // The super box has the COMMON type only; its table needs no AD column.
    Lottery super;
    ASSERT_TRUE(Lottery::Build(kSuperBox, Rows("PEANUT,9,3,20\nCOIN,2,2,5\n", "ItemID,CountMax,CountMin,Weight_COMMON"), super)
                    .ok());
    EXPECT_EQ(super.m_listWeightSum, (std::vector<int32_t>{25}));
    // Asking for a type the box does not have gives 0, although the list of totals holds a single
    // entry.
    EXPECT_EQ(super.WeightSum(kAd), 0);
}

TEST_F(MysteryBoxLotteryTest, EveryUnitOfWeightCanBeDrawn)
{
    Lottery halves;
    ASSERT_TRUE(Build("PEANUT,2,1,50,0\nCOIN,2,1,50,0\n", halves).ok());
    Lottery lastOfOne;
    ASSERT_TRUE(Build("PEANUT,2,1,9,0\nCOIN,2,1,1,0\n", lastOfOne).ok());
    struct Case {
        const Lottery* lottery;
        int32_t r;
        const char* wins; // nullptr: no row
    };
    // Numbers count from 1 up to and including the total. In halves PEANUT covers 1 to 50 and COIN
    // 51 to 100, so 0 and 101 fall outside and find nothing. In lastOfOne COIN covers 10 alone.
    const Case cases[] = {
        {&halves, 0, nullptr},     {&halves, 1, "PEANUT"}, {&halves, 50, "PEANUT"}, {&halves, 51, "COIN"},
        {&halves, 100, "COIN"},    {&halves, 101, nullptr}, {&lastOfOne, 9, "PEANUT"},
        {&lastOfOne, 10, "COIN"},  // a last row of weight 1 wins on the total itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        // May be null, so the comparison below uses a placeholder name and a missing row fails the
        // check instead of crashing the test.
        const MysteryBoxItemData* row = c.lottery->Find(kCommon, c.r);
        if (!c.wins)
            EXPECT_FALSE(row);
        else
            EXPECT_EQ(row ? row->ItemID : "<none>", c.wins);
    }
}

TEST_F(MysteryBoxLotteryTest, PickRewardDrawsTheRowThenItsCount)
{
    // The COMMON weights add up to 100: PEANUT covers 1 to 50, COIN 51 to 99 and the ride 100
    // alone.
    ASSERT_TRUE(MysteryBoxDataManager::Instance()
                    .SetData(kBox, Rows("PEANUT,3,1,50,0\nCOIN,5,5,49,0\nT_USE_RIDE,2,1,1,10\n"))
                    .ok());
    // Each scripted draw gives the value first and then the range it is expected for, low and
    // high.
    storetest::ScopedScriptedRandom random;

    // The last unit of the COMMON weight (100) draws the ride, count 1 (Max never drawn).
    random->DrawInclusive(100, 1, 100);
    // One scripted draw is enough: with a maximum of 2 and a minimum of 1, the only count possible
    // is 1.
    std::optional<MysteryBoxManager::MysteryBoxReward> ride = MysteryBoxDataManager::Instance().PickReward(kBox, kCommon);
    ASSERT_TRUE(ride);
    EXPECT_EQ(ride->ItemID, static_cast<int32_t>(ITEM_PREDEFINED_ID::T_USE_RIDE));
    EXPECT_EQ(ride->ItemCount, 1);

    // Keys: counts 1 or 2; the top of the range is CountMax - 1.
    random->DrawInclusive(1, 1, 100);
    // The second draw picks the count, from 1 to 3 - 1, and 2 is the highest it can give.
    random->DrawInclusive(2, 1, 2);
    std::optional<MysteryBoxManager::MysteryBoxReward> keys = MysteryBoxDataManager::Instance().PickReward(kBox, kCommon);
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->ItemID, static_cast<int32_t>(ITEM_PREDEFINED_ID::PEANUT));
    EXPECT_EQ(keys->ItemCount, 2);

    // Min and Max equal: always that count, no draw for it.
    random->DrawInclusive(51, 1, 100);
    std::optional<MysteryBoxManager::MysteryBoxReward> coins = MysteryBoxDataManager::Instance().PickReward(kBox, kCommon);
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->ItemCount, 5);
    // Shows that the scripted draws were all used, so none of the three picks drew less often than
    // planned.
    EXPECT_TRUE(random->Drained());

    // An AD box draws over its own column: only the ride weighs anything there.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(MysteryBoxDataManager::Instance().PickReward(kBox, kAd)->ItemID,
                  static_cast<int32_t>(ITEM_PREDEFINED_ID::T_USE_RIDE));
}

TEST_F(MysteryBoxLotteryTest, ALotteryWithNothingToDrawGivesNone)
{
    // Relies on the fixture having cleared this box, since the manager outlives each test.
    EXPECT_FALSE(MysteryBoxDataManager::Instance().PickReward(kBox, kCommon)) << "no table loaded";
    ASSERT_TRUE(MysteryBoxDataManager::Instance().SetData(kBox, Rows("PEANUT,3,1,0,4\n")).ok());
    EXPECT_FALSE(MysteryBoxDataManager::Instance().PickReward(kBox, kCommon)) << "COMMON weighs 0";
    EXPECT_FALSE(MysteryBoxDataManager::Instance().PickReward(kBox, 7)) << "no such box type";
    // This load takes the place of the one before: the COMMON total goes from 0 to 1, the smallest
    // that can be drawn.
    ASSERT_TRUE(MysteryBoxDataManager::Instance().SetData(kBox, Rows("PEANUT,3,1,1,0\n")).ok());
    EXPECT_TRUE(MysteryBoxDataManager::Instance().PickReward(kBox, kCommon)) << "a total of 1 draws its row";
}

TEST_F(MysteryBoxLotteryTest, TablesThatCannotBeDrawnAreRejected)
{
    // A good table first, with a COMMON total of 5, so that the checks after each refusal can tell
    // whether it is still there.
    ASSERT_TRUE(MysteryBoxDataManager::Instance().SetData(kBox, Rows("PEANUT,3,1,5,5\n")).ok());
    struct Case {
        const char* what;
        const char* rows;
        int column;
    };
    // Columns count from 1 in the order of the default header. In the last case the first weight
    // just fits into 32 bits and the next row's 1 takes the sum past the limit, so the error
    // points at the weight column.
    const Case cases[] = {
        {"a negative weight", "COIN,3,1,-5,1\n", 4},
        {"a negative count", "COIN,3,-1,5,1\n", 3},
        {"a reward that is no item", "Coins,3,1,5,1\n", 1},
        {"a reward of no item", "NULL,3,1,5,1\n", 1},
        {"weights beyond 32 bits", "COIN,3,1,2147483647,0\nPEANUT,3,1,1,0\n", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableResult result = MysteryBoxDataManager::Instance().SetData(kBox, Rows(c.rows));
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().column, c.column) << result.error().message;
        // Holds after each case, so a table is either taken whole or changes nothing.
        EXPECT_EQ(MysteryBoxDataManager::Instance().GetLottery(kBox)->WeightSum(kCommon), 5)
            << "the lottery loaded before stays";
    }
}
