/*
 * Checks that mystery boxes queued by type open newest first, survive a restart and stay in step
 * with the number of boxes in the inventory. Each test starts with a fresh player and a loaded
 * reward table, pushes or stores boxes, then opens them and compares the reward items, the counts
 * held and the stored text. The queue, the inventory and the key-value store are shared state, so
 * each step builds on what the one before it left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/store/MysteryBoxDataLoader.hpp"
#include "data/constant/PlayerPrefsKey.hpp"
#include "data/store/FreshPlayer.hpp"

using namespace zib;
using storetest::Id;
using storetest::ProgressProbe;
using I = ITEM_PREDEFINED_ID;
using Type = MysteryBoxManager::MysteryBoxType;

namespace {

// COMMON boxes give keys, AD boxes coins, so the reward tells the box type.
constexpr std::string_view kBoxTable = "ItemID,CountMax,CountMin,Weight_COMMON,Weight_AD\n"
                                       "PEANUT,2,1,1,0\n"
                                       "COIN,11,10,0,1\n";

class MysteryBoxQueueTest : public storetest::FreshPlayer {
protected:
    MysteryBoxQueueTest() { LoadBoxTable(); }
    // ASSERT_TRUE needs a void function to return from, so the constructor calls this instead of
    // holding the check itself.
    static void LoadBoxTable()
    {
        MysteryBoxDataLoader loader(Id(I::T_RANDOM_BOX));
        ASSERT_TRUE(loader.SetData(kBoxTable).ok());
    }
    static MysteryBoxManager& Boxes() { return MysteryBoxManager::Instance(); }
    // The reward items of opening every box, in order.
    static std::vector<int32_t> OpenAll()
    {
        std::vector<int32_t> items;
        // Stops at the first pop that gives nothing, so a box that cannot be opened ends the loop
        // though it is still queued.
        while (std::optional<MysteryBoxManager::MysteryBoxReward> r = Boxes().PopMysteryBox())
            items.push_back(r->ItemID);
        return items;
    }
    static std::string Stored() { return KeyValueStore::Main().GetString(PlayerPrefsKey::MYSTERY_BOX_QUEUE, "<absent>"); }
};

const int32_t kKey = Id(I::PEANUT);
const int32_t kCoin = Id(I::COIN);

} // namespace

TEST_F(MysteryBoxQueueTest, TheLastBoxQueuedOpensFirst)
{
    ProgressProbe probe({{USERTASK_EVENT_TYPE::OPEN_RANDOMBOX, Id(I::T_RANDOM_BOX)}});
    Boxes().PushMysteryBox(Type::AD);
    Boxes().PushMysteryBox(Type::COMMON, 2);
    Boxes().PushMysteryBox(Type::AD);
    EXPECT_EQ(Count(I::T_RANDOM_BOX), 4) << "every queued box is a box in the inventory";
    // The oldest entry is written first, AD as 1 and COMMON as 0, and boxes open from the right
    // end.
    EXPECT_EQ(Stored(), "1,0,0,1");

    EXPECT_EQ(OpenAll(), (std::vector<int32_t>{kCoin, kKey, kKey, kCoin}));
    EXPECT_EQ(Count(I::T_RANDOM_BOX), 0);
    EXPECT_EQ(Count(I::PEANUT), 2);
    // The upper bound of a count is exclusive: 10 to 11 gives exactly 10 coins, so two AD boxes
    // give 20.
    EXPECT_EQ(Count(I::COIN), 20);
    EXPECT_EQ(probe[0], 4) << "one OPEN_RANDOMBOX per box";
    EXPECT_EQ(Stored(), "");

    // An empty queue opens nothing and changes nothing.
    EXPECT_FALSE(Boxes().PopMysteryBox());
    EXPECT_EQ(probe[0], 4);
    EXPECT_EQ(Count(I::PEANUT), 2);
}

TEST_F(MysteryBoxQueueTest, UnopenedBoxesSurviveARestart)
{
    Boxes().PushMysteryBox(Type::AD);
    Boxes().PushMysteryBox(Type::COMMON);
    Relaunch();
    LoadBoxTable(); // the table pass reads the stored queue again
    EXPECT_EQ(Boxes().QueuedCount(), 2);
    EXPECT_EQ(Boxes().PeekType(), Type::COMMON);
    EXPECT_EQ(OpenAll(), (std::vector<int32_t>{kKey, kCoin}));
}

TEST_F(MysteryBoxQueueTest, TheQueueFollowsTheInventorysBoxCount)
{
    // Boxes that came as a reward (not queued) open as COMMON boxes, after the queued ones.
    Boxes().PushMysteryBox(Type::AD);
    Bag().AddItem(I::T_RANDOM_BOX, 2);
    EXPECT_EQ(Boxes().QueuedCount(), 3);
    EXPECT_EQ(OpenAll(), (std::vector<int32_t>{kCoin, kKey, kKey}));

    // A stored queue longer than the boxes held (a restored snapshot) keeps its newest entries.
    KeyValueStore::Main().SetString(PlayerPrefsKey::MYSTERY_BOX_QUEUE, "0,0,1");
    Bag().AddItem(I::T_RANDOM_BOX, 1);
    Relaunch();
    LoadBoxTable();
    // One box is held, so of 0,0,1 just the last entry, AD, is left.
    EXPECT_EQ(OpenAll(), (std::vector<int32_t>{kCoin}));
    EXPECT_EQ(Stored(), "");
}

TEST_F(MysteryBoxQueueTest, ABoxWithNothingToDrawStaysQueued)
{
    MysteryBoxDataManager::Instance().DataClear(Id(I::T_RANDOM_BOX));
    Boxes().PushMysteryBox(Type::COMMON);
    // With no reward drawn, the box leaves neither the inventory nor the queue, so it can open
    // once the table is back.
    EXPECT_FALSE(Boxes().PopMysteryBox());
    EXPECT_EQ(Count(I::T_RANDOM_BOX), 1);
    LoadBoxTable();
    EXPECT_EQ(OpenAll(), (std::vector<int32_t>{kKey}));
}

TEST_F(MysteryBoxQueueTest, AStoredQueueIsReadWithoutTrust)
{
    EXPECT_EQ(MysteryBoxManager::Serialize(MysteryBoxManager::Parse("0,x,1,,7,-1, 1")),
              "0,1,1") << "entries that are no box type are dropped";
    std::string many;
    // The first five entries are COMMON and the rest AD, so a list cut at the wrong end would
    // still hold COMMON boxes.
    for (size_t i = 0; i < MysteryBoxManager::kMaxListedBoxes + 5; ++i)
        many += i < 5 ? "0," : "1,";
    std::vector<Type> kept = MysteryBoxManager::Parse(many);
    ASSERT_EQ(kept.size(), MysteryBoxManager::kMaxListedBoxes);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), Type::COMMON), 0) << "the oldest go past the cap";
}
