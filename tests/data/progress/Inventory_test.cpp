/*
 * Exercises the inventory: adding and consuming items, what reaches the store, and who is told
 * about it. Well-known items have a store key each, while the other items share the "ItemList"
 * text, which is written anew when they change. The tests compare counts with stored strings,
 * recorded listener calls, achievement progress and the number of cloud saves.
 * Inventory::DataClear drops the instance, and the next access loads it from the store again, so
 * stored text has to be in place before that access.
 */
#include <gtest/gtest.h>

#include "ProgressFixture.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/prefs/StoredTextBackup.hpp"
#include "engine/core/Log.hpp"

using namespace zib;
using namespace zib::test;

namespace {

using Id = ITEM_PREDEFINED_ID;

class InventoryTest : public ProgressTest {
protected:
    // Records every call of one listener.
    struct Recorder {
        std::vector<std::pair<int32_t, int64_t>> calls;
        // Listeners are registered with the recorder's address. A Recorder is therefore declared
        // before the Connection that uses it, so that C++ destroys the connection first.
        void OnItem(Item& item, int64_t count) { calls.emplace_back(item.ID(), count); }
    };

    // A CONSUME achievement per currency shows what the router was told.
    void LoadConsumeAchievements()
    {
        // Reported reads these rows by position: 0 is COIN, 1 is T_USE_RIDE. The goal of 100000
        // lies far above the amounts consumed, so the progress equals the consumed total and no
        // reward is paid into the inventory under test.
        LoadAchievements("Index,EventType,TargetItemIDList,ResetEventType,CompleteCountList,RewardItemID,RewardItemCountList\n"
                         "0,CONSUME,COIN,,100000,PEANUT,1\n"
                         "1,CONSUME,T_USE_RIDE,,100000,PEANUT,1\n");
    }
    static int64_t Reported(size_t row)
    {
        return AchievementManager::Instance().AllAchievementList()[row]->GetSubAchievement(0)->ProgressCount();
    }
};

} // namespace

TEST_F(InventoryTest, AFreshStoreHoldsTheFourteenCountsWithTheirDefaults)
{
    struct Case {
        Id id;
        const char* key;
        int64_t count;
    };
    // The store key does not follow the enum name: PEANUT is kept under "Key". With a changed key,
    // a count saved earlier would no longer be found. The score multiplier is the one that starts
    // at 1.
    const Case cases[] = {
        {Id::COIN, "Coin", 0},
        {Id::S_MULTIPLY_SCORE, "ScoreMultiplier", 1},
        {Id::PEANUT, "Key", 0},
        {Id::T_USE_RIDE, "Ride", 0},
        {Id::T_MEGA_HEAD_START, "MegaHeadStart", 0},
        {Id::T_2X_OBTAIN_START, "Obtain2XStart", 0},
        {Id::T_RIDE_TIME_BOOSTER, "RideTimeBooster", 0},
        {Id::T_RIDE_COOLTIME_REDUCER, "RideCooltimeReducer", 0},
        {Id::U_BOOSTER, "UpgradeBooster", 0},
        {Id::U_SHOES, "UpgradeShoes", 0},
        {Id::U_VACUUM_CLEANER, "UpgradeVacuumCleaner", 0},
        {Id::U_CATBOX, "UpgradeCatbox", 0},
        {Id::U_2X_OBTAIN, "UpgradeObtain2X", 0},
        {Id::COIN_2X_OBTAIN, "Coin2XObtain", 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Inv().GetItem(c.id)) << c.key << ": well-known items exist from the start";
        EXPECT_EQ(Inv().GetItemCount(c.id), c.count) << c.key;
        EXPECT_EQ(Stored(c.key), StrCat(c.count)) << c.key;
    }
    // Other items come into being only when something is added; asking for one must not create it.
    EXPECT_FALSE(Inv().GetItem(Id::T_RANDOM_BOX));
    EXPECT_EQ(Inv().GetItemCount(Id::T_RANDOM_BOX), 0);
    EXPECT_EQ(Stored("ItemList"), "");
    EXPECT_EQ(Stored("EventProduct"), "");
}

TEST_F(InventoryTest, ConsumeAtTheBoundaryAndWhatItTells)
{
    LoadConsumeAchievements();
    struct Case {
        const char* what;
        Id id;
        int64_t owned;
        int64_t consume;
        bool saveCloudData;
        bool ok;
        int cloudSaves;
    };
    // A cloud save is expected only if the consume succeeds, the item is a currency and the caller
    // asks for it. Only the second case meets all three.
    const Case cases[] = {
        {"one short", Id::COIN, 99, 100, true, false, 0},
        {"exactly enough", Id::COIN, 100, 100, true, true, 1},
        {"enough, no cloud save asked", Id::COIN, 100, 100, false, true, 0},
        {"a ticket is no currency: no cloud save", Id::T_USE_RIDE, 3, 2, true, true, 0},
        {"nothing owned", Id::T_USE_RIDE, 0, 1, true, false, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from a reset state with its tables loaded again, so progress and counts
        // from the case before do not add up.
        ResetProgressState();
        ASSERT_TRUE(ItemDataManager::Instance().SetData(kItemTable));
        LoadConsumeAchievements();
        cloudSave->saves = 0;
        // AddItem refuses a count of 0, so the case with nothing owned skips it.
        if (c.owned > 0)
            Inv().AddItem(c.id, c.owned);
        Recorder recorder;
        Connection listening =
            Inv().EventManager().AddListener<&Recorder::OnItem>(InventoryEventType::CONSUME, static_cast<int32_t>(c.id),
                                                               &recorder);

        EXPECT_EQ(Inv().ConsumeItem(c.id, c.consume, c.saveCloudData), c.ok) << c.what;
        EXPECT_EQ(Inv().GetItemCount(c.id), c.ok ? c.owned - c.consume : c.owned) << c.what;
        const std::vector<std::pair<int32_t, int64_t>> expected =
            c.ok ? std::vector<std::pair<int32_t, int64_t>>{{static_cast<int32_t>(c.id), c.consume}}
                 : std::vector<std::pair<int32_t, int64_t>>{};
        EXPECT_EQ(recorder.calls, expected) << c.what;
        EXPECT_EQ(Reported(c.id == Id::COIN ? 0 : 1), c.ok ? c.consume : 0) << c.what << ": the router's CONSUME";
        EXPECT_EQ(cloudSave->saves, c.cloudSaves) << c.what;
    }
}

TEST_F(InventoryTest, CountsOfZeroOrLessAreRefused)
{
    LoadConsumeAchievements();
    Inv().AddItem(Id::COIN, 50);
    Inv().AddItem(Id::T_RANDOM_BOX, 2);
    Recorder added, consumed;
    // 2 is the id of COIN. Both listeners are attached after the opening adds, so any recorded
    // call would come from a refused count.
    Connection a = Inv().EventManager().AddListener<&Recorder::OnItem>(InventoryEventType::ADD, 2, &added);
    Connection b = Inv().EventManager().AddListener<&Recorder::OnItem>(InventoryEventType::CONSUME, 2, &consumed);
    const std::string listBefore = Stored("ItemList");
    // Negating the smallest 64-bit value overflows, so the refusal has to test the count as it is
    // and not its negation.
    for (int64_t count : {int64_t{0}, int64_t{-5}, std::numeric_limits<int64_t>::min()}) {
        // A negative consume used to add, a negative add to take unchecked.
        EXPECT_FALSE(Inv().AddItem(Id::COIN, count)) << count;
        EXPECT_FALSE(Inv().ConsumeItem(Id::COIN, count, true)) << count;
        EXPECT_FALSE(Inv().AddItem(Id::T_RANDOM_BOX, count)) << count;
        EXPECT_FALSE(Inv().ConsumeItem(Id::T_RANDOM_BOX, count, true)) << count;
        EXPECT_FALSE(Inv().AddItem(Id::T_SUPER_RANDOM_BOX, count)) << count << ": no item is created either";
    }
    EXPECT_EQ(Inv().GetItemCount(Id::COIN), 50);
    EXPECT_EQ(Inv().GetItemCount(Id::T_RANDOM_BOX), 2);
    EXPECT_FALSE(Inv().GetItem(Id::T_SUPER_RANDOM_BOX));
    EXPECT_EQ(Stored("ItemList"), listBefore);
    EXPECT_TRUE(added.calls.empty());
    EXPECT_TRUE(consumed.calls.empty());
    EXPECT_EQ(Reported(0), 0);
    EXPECT_EQ(cloudSave->saves, 0);
}

TEST_F(InventoryTest, TheStoredItemListRoundTrips)
{
    Inv().AddItem(Id::T_RANDOM_BOX, 2);
    Inv().AddItem(Id::WEEKLY_EVENT_ITEM, 15);
    EXPECT_EQ(Stored("ItemList"), "id,cnt\n7,2\n27,15\n");
    EXPECT_EQ(Stored("Coin"), "0") << "well-known items never go into the list";

    EXPECT_TRUE(Inv().ConsumeItem(Id::T_RANDOM_BOX, 2, false));
    EXPECT_FALSE(Inv().GetItem(Id::T_RANDOM_BOX)) << "a plain item at 0 is gone";
    EXPECT_EQ(Stored("ItemList"), "id,cnt\n27,15\n");

    // Past the 32-bit range: the list is read back as 64-bit.
    Inv().AddItem(Id::T_SUPER_RANDOM_BOX, 3'000'000'000);
    // The reload makes the counts below come from the stored text. A list that could be read in
    // full leaves no backup copy behind.
    Inventory::DataClear();
    EXPECT_EQ(Inv().GetItemCount(Id::WEEKLY_EVENT_ITEM), 15);
    EXPECT_EQ(Inv().GetItemCount(Id::T_SUPER_RANDOM_BOX), 3'000'000'000);
    EXPECT_FALSE(Store().HasKey(StoredTextBackup::BackupKey("ItemList")));

    // Held back (a run): the store keeps the old list until the flush.
    PlayerPrefsManager::Instance().Inhibit_UpdatePlayerPrefs();
    Inv().AddItem(Id::T_RANDOM_BOX, 1);
    EXPECT_EQ(Stored("ItemList"), "id,cnt\n27,15\n29,3000000000\n");
    // T_RANDOM_BOX was removed when it reached 0, so it returns as a new entry at the end, after
    // ids 27 and 29.
    PlayerPrefsManager::Instance().Allow_UpdatePlayerPrefs(true);
    EXPECT_EQ(Stored("ItemList"), "id,cnt\n27,15\n29,3000000000\n7,1\n");
}

TEST_F(InventoryTest, AnUnreadableItemListIsKeptAsideBeforeItIsRewritten)
{
    const std::string damaged = "id,cnt\n7,two\n27,15\n";
    Store().SetString("ItemList", damaged);
    LogCapture log;
    // This access loads the list. One bad count refuses the whole text, so even the valid row for
    // id 27 gives 0. The copy has to be made now, because the next change writes the list from
    // memory, where both rows are missing.
    EXPECT_EQ(Inv().GetItemCount(Id::WEEKLY_EVENT_ITEM), 0);
    EXPECT_TRUE(log.Contains("ItemList"));
    const std::string backup = StoredTextBackup::BackupKey("ItemList");
    EXPECT_EQ(Stored(backup), damaged);

    Inv().AddItem(Id::T_RANDOM_BOX, 1);
    EXPECT_EQ(Stored("ItemList"), "id,cnt\n7,1\n");
    EXPECT_EQ(Stored(backup), damaged) << "the rewrite leaves the copy alone";
}

TEST_F(InventoryTest, AnItemTheTableLacksIsKeptWithoutARow)
{
    EXPECT_TRUE(Inv().AddItem(77, 4));
    ASSERT_TRUE(Inv().GetItem(77));
    EXPECT_EQ(Inv().GetItem(77)->CategoryType(), ITEM_CATEGORY_TYPE::NULL_);
    EXPECT_EQ(Stored("ItemList"), "id,cnt\n77,4\n");
    // Without a table row the item has category NULL_ and is no currency, so even a consume that
    // asks for a cloud save makes none.
    EXPECT_TRUE(Inv().ConsumeItem(77, 4, true));
    EXPECT_EQ(cloudSave->saves, 0);
}

TEST_F(InventoryTest, ListenersAreKeptOncePerObjectAndMethodAndDieWithTheirConnection)
{
    InventoryEventManager& events = Inv().EventManager();
    const int32_t coin = static_cast<int32_t>(Id::COIN);
    Recorder r;
    Connection first = events.AddListener<&Recorder::OnItem>(InventoryEventType::ADD, coin, &r);
    Connection second = events.AddListener<&Recorder::OnItem>(InventoryEventType::ADD, coin, &r);
    EXPECT_EQ(events.ListenerCount(InventoryEventType::ADD, coin), 1u);
    // One removal is enough although two handles are held: both adds share a single registration.
    events.RemoveListener<&Recorder::OnItem>(InventoryEventType::ADD, coin, &r);
    EXPECT_EQ(events.ListenerCount(InventoryEventType::ADD, coin), 0u);
    Inv().AddItem(Id::COIN, 1);
    EXPECT_TRUE(r.calls.empty());

    {
        // This registers the pair anew. The handles first and second are still alive but belong to
        // the removed registration, so they do not keep this one going once the scope ends.
        Connection scoped = events.AddListener<&Recorder::OnItem>(InventoryEventType::ADD, coin, &r);
        Inv().AddItem(Id::COIN, 2);
    }
    Inv().AddItem(Id::COIN, 3);
    EXPECT_EQ(r.calls, (std::vector<std::pair<int32_t, int64_t>>{{coin, 2}})) << "a dropped connection ends it";

    // An event type other than ADD and CONSUME is ignored.
    Connection none = events.AddListener<&Recorder::OnItem>(static_cast<InventoryEventType>(3), coin, &r);
    EXPECT_FALSE(none.IsConnected());

    // The restart drops the inventory first: a connection held longer is harmless.
    Connection outliving = events.AddListener<&Recorder::OnItem>(InventoryEventType::ADD, coin, &r);
    // The events reference came from the inventory dropped here, so it is not used after this. The
    // next inventory starts without the old listeners, and the coin added to it is not recorded.
    Inventory::DataClear();
    outliving.Disconnect();
    Inv().AddItem(Id::COIN, 1);
    EXPECT_EQ(r.calls.size(), 1u);
}

TEST_F(InventoryTest, AListenerAddedTwiceListensUntilItsLastHandleGoes)
{
    InventoryEventManager& events = Inv().EventManager();
    const int32_t coin = static_cast<int32_t>(Id::COIN);
    Recorder r;
    {
        Connection owner = events.AddListener<&Recorder::OnItem>(InventoryEventType::ADD, coin, &r);
        {
            Connection again = events.AddListener<&Recorder::OnItem>(InventoryEventType::ADD, coin, &r);
        }
        EXPECT_TRUE(owner.IsConnected()) << "dropping the second handle leaves the first";
        Inv().AddItem(Id::COIN, 1);

        // Assigned over the owning handle: the old handle goes, the new one holds it.
        owner = events.AddListener<&Recorder::OnItem>(InventoryEventType::ADD, coin, &r);
        EXPECT_TRUE(owner.IsConnected());
        EXPECT_EQ(events.ListenerCount(InventoryEventType::ADD, coin), 1u);
        Inv().AddItem(Id::COIN, 2);
    }
    EXPECT_EQ(events.ListenerCount(InventoryEventType::ADD, coin), 0u) << "the last handle ends it";
    Inv().AddItem(Id::COIN, 3);
    EXPECT_EQ(r.calls, (std::vector<std::pair<int32_t, int64_t>>{{coin, 1}, {coin, 2}})) << "once per add";
}

TEST_F(InventoryTest, WellKnownItemsInTheItemListAreNotAddedAgainAtStart)
{
    Store().SetString("Coin", "500");
    Store().SetString("ItemList", "id,cnt\n2,500\n27,15\n1,3\n");
    // Adding the stray coin row at each start would take the 500 to 1000, 1500 and 2000, so
    // several starts are needed to show that the count stands still.
    for (int start = 0; start < 3; ++start) {
        Inventory::DataClear();
        EXPECT_EQ(Inv().GetItemCount(Id::COIN), 500) << "start " << start;
        EXPECT_EQ(Inv().GetItemCount(Id::PEANUT), 0) << "start " << start;
        EXPECT_EQ(Inv().GetItemCount(Id::WEEKLY_EVENT_ITEM), 15) << "start " << start;
    }
    EXPECT_EQ(Stored("Coin"), "500");
    EXPECT_EQ(Stored("ItemList"), "id,cnt\n27,15\n") << "the stray rows leave the list";
    // The copy still holds the original text after three starts: later starts find no stray rows,
    // so nothing replaces it.
    EXPECT_EQ(Stored(StoredTextBackup::BackupKey("ItemList")), "id,cnt\n2,500\n27,15\n1,3\n");
}

TEST_F(InventoryTest, ChangesToTheListenersDuringAnEventApplyFromTheNextOne)
{
    InventoryEventManager& events = Inv().EventManager();
    const int32_t box = static_cast<int32_t>(Id::T_RANDOM_BOX);
    std::vector<std::string> calls;
    Connection late, victim;
    int added = 0;
    // The pair in braces is the listener's identity. Each lambda gets a different address and no
    // method, so none is taken for a repeat of another.
    Connection adder = events.AddListener(InventoryEventType::ADD, box, {&calls, nullptr}, [&](Item&, int64_t) {
        calls.push_back("adder");
        if (added++ == 0)
            late = events.AddListener(InventoryEventType::ADD, box, {&late, nullptr},
                                      [&](Item&, int64_t) { calls.push_back("late"); });
        // The adder was registered first, so the victim is dropped while its turn in the same
        // event is still to come. On the second event this disconnects an already dead handle,
        // which has no effect.
        victim.Disconnect();
    });
    victim = events.AddListener(InventoryEventType::ADD, box, {&victim, nullptr},
                                [&](Item&, int64_t) { calls.push_back("victim"); });
    Inv().AddItem(Id::T_RANDOM_BOX, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder"})) << "the removed one is not called, the new one waits";
    Inv().AddItem(Id::T_RANDOM_BOX, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "adder", "late"}));
}

TEST_F(InventoryTest, EventProductsAreComparedWhole)
{
    Inv().AddEventProduct(12);
    Inv().AddEventProduct(12);
    EXPECT_EQ(Stored("EventProduct"), "12,");
    EXPECT_TRUE(Inv().HasEventProduct(12));
    // A text search would go wrong here: "12," contains "1", and even "2," with its separator.
    EXPECT_FALSE(Inv().HasEventProduct(1));
    EXPECT_FALSE(Inv().HasEventProduct(2));
    Inv().AddEventProduct(3);
    EXPECT_EQ(Stored("EventProduct"), "12,3,");

    Inventory::DataClear();
    Store().SetString("EventProduct", ",3,,12,");
    EXPECT_TRUE(Inv().HasEventProduct(3)) << "empty pieces are ignored";
    EXPECT_TRUE(Inv().HasEventProduct(12));
    // An empty piece must not be read as the number 0.
    EXPECT_FALSE(Inv().HasEventProduct(0));

    // Without the trailing separator the next id would fuse with the last one.
    Inventory::DataClear();
    Store().SetString("EventProduct", "3,12");
    // Appending "5," directly would give "3,125,", which loses product 12 and grants 125.
    Inv().AddEventProduct(5);
    EXPECT_EQ(Stored("EventProduct"), "3,12,5,");
    EXPECT_TRUE(Inv().HasEventProduct(12));
    EXPECT_TRUE(Inv().HasEventProduct(5));
    EXPECT_FALSE(Inv().HasEventProduct(125));
}

TEST_F(InventoryTest, StartingPointItemsAreTheOwnedOnesByDisplayOrder)
{
    // Well-known starting items already exist with a count of 0, so the list has to go by the
    // count and not by existence.
    EXPECT_TRUE(Inv().GetStartingPointItemList().empty());
    Inv().AddItem(Id::T_MEGA_HEAD_START, 1);
    Inv().AddItem(99, 1);
    std::vector<int32_t> ids;
    for (const auto& item : Inv().GetStartingPointItemList())
        ids.push_back(item->ID());
    EXPECT_EQ(ids, (std::vector<int32_t>{99, 8})) << "the double-score start is left out at 0";

    Inv().AddItem(Id::T_2X_OBTAIN_START, 1);
    ids.clear();
    for (const auto& item : Inv().GetStartingPointItemList())
        ids.push_back(item->ID());
    // Item 9 has existed since the inventory was created, so it comes before 99 at an equal order
    // although its count rose later. The sort has to be stable to keep that.
    EXPECT_EQ(ids, (std::vector<int32_t>{9, 99, 8})) << "equal orders keep the order the items were added";
    EXPECT_EQ(Inv().GetItem(Id::T_MEGA_HEAD_START)->StartingPointConsumeLimit(), 1);
}
