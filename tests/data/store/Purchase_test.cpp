/*
 * Checks what a purchase takes, grants, reports and saves, through Buy for table products and
 * through BuyCostume, BuyToy and BuyVehicle for the rest. A test loads product rows if it needs
 * them, gives the player a balance, buys, and compares the result code with the balances, items,
 * reported events or cloud saves. A refused purchase must leave the balances as they were. Owned
 * items and package records carry over from step to step within a test, so the cases must run in
 * the order written.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/store/FreshPlayer.hpp"
#include "data/store/ScriptedRandom.hpp"

using namespace zib;
using storetest::Id;
using storetest::ProgressProbe;
using R = BUY_RESULT_TYPE;
using I = ITEM_PREDEFINED_ID;

namespace {

class PurchaseTest : public storetest::FreshPlayer {
protected:
    static ProductDataManager& Store() { return ProductDataManager::Instance(); }
    static void LoadProducts(std::string_view rows)
    {
        ASSERT_TRUE(Store().SetData(std::string(storetest::kProductHeader) + std::string(rows)).ok());
    }
    // Buy's result, checking that it came once and before Buy returned.
    static R BuyNow(const std::shared_ptr<const ProductData>& product)
    {
        // The callback writes to this local, so it must not run after Buy has returned.
        std::vector<R> results;
        Store().Buy(product, [&](R r) { results.push_back(r); });
        // A fatal check could not be used in a function that returns R; this one reports the
        // failure and goes on to the return value.
        EXPECT_EQ(results.size(), 1u);
        return results.empty() ? R::FAIL_INVALID_ARGUMENT : results.front();
    }
};

} // namespace

TEST_F(PurchaseTest, BuyPaysThenGrantsOrChangesNothing)
{
    LoadProducts("1,,0,T_USE_RIDE,2,1,100,COIN,,0\n"
                 "2,,0,T_MEGA_HEAD_START,1,,5,PEANUT,,0\n"
                 "3,,0,T_USE_RIDE,1,,10,CASH,,0\n"
                 "4,,0,COIN,1000,200,2,PEANUT,,0\n"
                 "5,,0,COIN;PEANUT,500;5,,3,PEANUT,,0\n"
                 "6,,0,T_USE_RIDE,1,,0,COIN,,0\n");
    struct Case {
        const char* what;
        int32_t product; // 0: none
        int64_t coins, keys; // held before
        R result;
        int64_t coinsAfter, keysAfter, ridesAfter;
    };
    // The package row must come before its repeat: the first purchase turns 3 keys into 3 - 3 + 5
    // = 5 keys and 500 coins, and the repeat is refused because the package is already recorded.
    // Count and bonus are granted together, so product 1 gives 2 + 1 = 3 rides for 100 coins.
    const Case cases[] = {
        {"a coin short", 1, 99, 0, R::FAIL_NOT_ENOUGH_COIN, 99, 0, 0},
        {"just enough coins: count and bonus", 1, 100, 0, R::SUCCESS, 0, 0, 3},
        {"a key short", 2, 0, 4, R::FAIL_NOT_ENOUGH_KEY, 0, 4, 0},
        {"a payment that is no currency", 3, 500, 500, R::FAIL_INVALID_ARGUMENT, 500, 500, 0},
        {"coins with their bonus", 4, 0, 2, R::SUCCESS, 1200, 0, 0},
        {"a package of coins and keys", 5, 0, 3, R::SUCCESS, 500, 5, 0},
        {"the same package again", 5, 0, 3, R::FAIL_INVALID_ARGUMENT, 0, 3, 0},
        {"a free product", 6, 0, 0, R::SUCCESS, 0, 0, 1},
        {"no product", 0, 10, 10, R::FAIL_INVALID_ARGUMENT, 10, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Balances as the case says; the package record stays from earlier cases.
        for (I currency : {I::COIN, I::PEANUT, I::T_USE_RIDE}) {
            if (int64_t held = Count(currency); held > 0) {
                ASSERT_TRUE(Bag().ConsumeItem(currency, held, false));
            }
        }
        if (c.coins > 0)
            Bag().AddItem(I::COIN, c.coins);
        if (c.keys > 0)
            Bag().AddItem(I::PEANUT, c.keys);
        // Read after the balances are set, so saves caused by that setup are not counted.
        const int savesBefore = cloud->saves;

        // GetById finds single products only and gives null for package 5, so the set lookup
        // follows. Product 0 passes null, which Buy must answer with a failure code.
        EXPECT_EQ(BuyNow(c.product ? (Store().GetById(c.product) ? Store().GetById(c.product)
                                                                  : Store().GetSetProductDataByID(c.product))
                                   : nullptr),
                  c.result);
        EXPECT_EQ(Count(I::COIN), c.coinsAfter);
        EXPECT_EQ(Count(I::PEANUT), c.keysAfter);
        EXPECT_EQ(Count(I::T_USE_RIDE), c.ridesAfter);
        EXPECT_EQ(cloud->saves - savesBefore, c.result == R::SUCCESS ? 1 : 0)
            << "one cloud save for a purchase, none when it fails";
    }
    EXPECT_TRUE(Bag().HasEventProduct(5));
}

TEST_F(PurchaseTest, GrantsReportBuyingAndPickingUpOnlyDuringARun)
{
    LoadProducts("1,,0,T_USE_RIDE,2,1,100,COIN,,0\n"
                 "2,,0,COIN;T_MEGA_HEAD_START,50;1,,1,PEANUT,,0\n");
    // Probe indexes follow this list: 0 and 1 watch the ride item, 2 and 3 the two items of the
    // package.
    ProgressProbe probe({{USERTASK_EVENT_TYPE::BUY, Id(I::T_USE_RIDE)},
                         {USERTASK_EVENT_TYPE::OBTAIN_AT_RUNNING, Id(I::T_USE_RIDE)},
                         {USERTASK_EVENT_TYPE::BUY, Id(I::COIN)},
                         {USERTASK_EVENT_TYPE::BUY, Id(I::T_MEGA_HEAD_START)}});
    Bag().AddItem(I::COIN, 1000);
    Bag().AddItem(I::PEANUT, 1);
    ASSERT_EQ(BuyNow(Store().GetById(1)), R::SUCCESS);
    // Events carry the amount granted, 2 + 1 bonus = 3, and not one per purchase.
    EXPECT_EQ(probe[0], 3);
    EXPECT_EQ(probe[1], 0) << "no run is on";

    UserTaskManager::Instance().OnStartRunning();
    ASSERT_EQ(BuyNow(Store().GetById(1)), R::SUCCESS);
    EXPECT_EQ(probe[0], 6);
    EXPECT_EQ(probe[1], 3);

    ASSERT_EQ(BuyNow(Store().GetSetProductDataByID(2)), R::SUCCESS);
    // The 1000 coins added earlier by AddItem are not in this count, so a plain grant is not
    // reported as bought.
    EXPECT_EQ(probe[2], 50) << "every item of a package is reported";
    EXPECT_EQ(probe[3], 1);
}

TEST_F(PurchaseTest, EveryBoxBoughtIsABoxToOpen)
{
    LoadProducts("7,,0,T_RANDOM_BOX,3,1,100,COIN,,0\n");
    CSV2Class<MysteryBoxItemData> rows;
    // The rewards must be loaded before a box is opened, as a box with nothing to draw stays
    // queued. A count from 1 to 2 with an exclusive upper bound gives 1 key, so the 4 boxes below
    // give 4.
    ASSERT_TRUE(rows.Load("ItemID,CountMax,CountMin,Weight_COMMON,Weight_AD\nPEANUT,2,1,1,0\n").ok());
    ASSERT_TRUE(MysteryBoxDataManager::Instance().SetData(Id(I::T_RANDOM_BOX), rows).ok());
    ProgressProbe probe({{USERTASK_EVENT_TYPE::BUY, Id(I::T_RANDOM_BOX)}});
    Bag().AddItem(I::COIN, 100);

    ASSERT_EQ(BuyNow(Store().GetById(7)), R::SUCCESS);
    EXPECT_EQ(Count(I::T_RANDOM_BOX), 4) << "count and bonus";
    EXPECT_EQ(MysteryBoxManager::Instance().QueuedCount(), 4);
    EXPECT_EQ(probe[0], 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(MysteryBoxManager::Instance().PopMysteryBox()) << "box " << i;
    EXPECT_FALSE(MysteryBoxManager::Instance().PopMysteryBox());
    EXPECT_EQ(Count(I::T_RANDOM_BOX), 0);
    EXPECT_EQ(Count(I::PEANUT), 4);
}

TEST_F(PurchaseTest, AnUpgradeLevelIsOfferedWhileTheLevelBelowIsHeld)
{
    LoadProducts("201,U_BOOSTER,0,U_BOOSTER,1,,100,COIN,,0\n"
                 "202,U_BOOSTER,1,U_BOOSTER,1,,200,COIN,,0\n"
                 "203,U_BOOSTER,2,U_BOOSTER,1,,300,COIN,,0\n"
                 "301,,0,T_USE_RIDE,1,,100,COIN,,0\n"
                 "401,,0,COIN,1000,,2,PEANUT,,0\n");
    auto ids = [](const std::vector<std::shared_ptr<const ProductData>>& list) {
        std::vector<int32_t> out;
        for (const auto& p : list)
            out.push_back(p->ID());
        return out;
    };
    // A level is on offer when the held count of its prerequisite equals the level in its row:
    // with no booster held, level 0 matches product 201 alone.
    EXPECT_EQ(ids(Store().GetList(ITEM_CATEGORY_TYPE::UPGRADE)), (std::vector<int32_t>{201}));
    // NULL_ does not filter by category, but products 202 and 203 are still hidden because their
    // levels are not reached.
    EXPECT_EQ(ids(Store().GetList(ITEM_CATEGORY_TYPE::NULL_)), (std::vector<int32_t>{201, 301, 401}));
    EXPECT_EQ(ids(Store().GetList(ITEM_CATEGORY_TYPE::GAME_CASH)), (std::vector<int32_t>{401}));

    Bag().AddItem(I::COIN, 1000);
    ASSERT_EQ(BuyNow(Store().GetById(201)), R::SUCCESS);
    EXPECT_EQ(Count(I::U_BOOSTER), 1);
    EXPECT_EQ(ids(Store().GetList(ITEM_CATEGORY_TYPE::UPGRADE)), (std::vector<int32_t>{202}));
    EXPECT_EQ(Store().GetSuccessional(*Store().GetById(201))->ID(), 202);

    // A row kept on screen and bought again after its level was reached: refused, nothing taken.
    ASSERT_EQ(BuyNow(Store().GetById(202)), R::SUCCESS);
    ASSERT_EQ(BuyNow(Store().GetById(203)), R::SUCCESS);
    EXPECT_EQ(Count(I::U_BOOSTER), 3);
    EXPECT_EQ(Count(I::COIN), 400);
    // Product 203 needs exactly 2 boosters and product 201 none, so with 3 held both are refused;
    // an at-least test would let them be bought again.
    for (int32_t stale : {203, 201}) {
        EXPECT_EQ(BuyNow(Store().GetById(stale)), R::FAIL_INVALID_ARGUMENT) << stale;
        EXPECT_EQ(Count(I::U_BOOSTER), 3) << stale;
        EXPECT_EQ(Count(I::COIN), 400) << stale;
    }
    EXPECT_EQ(BuyNow(Store().GetById(301)), R::SUCCESS) << "no prerequisite, always for sale";
}

TEST_F(PurchaseTest, DirectPurchasesRefuseBeforeAnyPayment)
{
    ProductDataManager& store = Store();
    // These balances make the late cases fail: 40 - 30 = 10 keys are left, too few for vehicle 2,
    // and 15000 - 2000 - 800 - 5000 - 5000 = 2200 coins, too few for option 2.
    Bag().AddItem(I::COIN, 15000);
    Bag().AddItem(I::PEANUT, 40);
    struct Case {
        const char* what;
        std::function<R()> buy;
        R result;
        int64_t coins, keys; // what it takes
    };
    // The order matters: costume 1, 1 is refused until its base 1, 0 is bought, and an option of
    // vehicle 1 until the vehicle is. For vehicles a second argument of 0 buys the vehicle itself,
    // while 1 and 2 are its options.
    const Case cases[] = {
        {"a costume the table lacks", [&] { return store.BuyCostume(5, 0); }, R::FAIL_INVALID_ARGUMENT, 0, 0},
        {"the costume every player owns", [&] { return store.BuyCostume(0, 0); }, R::FAIL_INVALID_ARGUMENT, 0, 0},
        {"a costume whose base is not owned", [&] { return store.BuyCostume(1, 1); }, R::FAIL_NEED_BASE_COSTUME, 0, 0},
        {"a costume paid in no currency", [&] { return store.BuyCostume(1, 2); }, R::FAIL_INVALID_ARGUMENT, 0, 0},
        {"a new character's first costume", [&] { return store.BuyCostume(1, 0); }, R::SUCCESS, 0, 30},
        {"then the costume that needed it", [&] { return store.BuyCostume(1, 1); }, R::SUCCESS, 2000, 0},
        {"the same costume again", [&] { return store.BuyCostume(1, 1); }, R::FAIL_INVALID_ARGUMENT, 0, 0},
        {"a toy already owned", [&] { return store.BuyToy(0, 0); }, R::FAIL_INVALID_ARGUMENT, 0, 0},
        {"a toy whose base is not owned", [&] { return store.BuyToy(1, 1); }, R::FAIL_NEED_BASE_COSTUME, 0, 0},
        {"a toy the table lacks", [&] { return store.BuyToy(4, 0); }, R::FAIL_INVALID_ARGUMENT, 0, 0},
        {"a toy", [&] { return store.BuyToy(1, 0); }, R::SUCCESS, 800, 0},
        {"a vehicle the table lacks", [&] { return store.BuyVehicle(9, 0); }, R::FAIL_INVALID_ARGUMENT, 0, 0},
        {"the vehicle every player owns", [&] { return store.BuyVehicle(0, 0); }, R::FAIL_INVALID_ARGUMENT, 0, 0},
        {"an option of a vehicle not owned", [&] { return store.BuyVehicle(1, 1); }, R::FAIL_INVALID_ARGUMENT, 0, 0},
        {"a vehicle", [&] { return store.BuyVehicle(1, 0); }, R::SUCCESS, 5000, 0},
        {"its option 1", [&] { return store.BuyVehicle(1, 1); }, R::SUCCESS, 5000, 0},
        {"option 1 again", [&] { return store.BuyVehicle(1, 1); }, R::FAIL_INVALID_ARGUMENT, 0, 0},
        {"option 3, past the slots", [&] { return store.BuyVehicle(1, 3); }, R::FAIL_INVALID_ARGUMENT, 0, 0},
        {"option -1", [&] { return store.BuyVehicle(1, -1); }, R::FAIL_INVALID_ARGUMENT, 0, 0},
        {"a vehicle paid in no currency", [&] { return store.BuyVehicle(3, 0); }, R::FAIL_INVALID_ARGUMENT, 0, 0},
        {"a vehicle with too few keys", [&] { return store.BuyVehicle(2, 0); }, R::FAIL_NOT_ENOUGH_KEY, 0, 0},
        {"option 2 with too few coins", [&] { return store.BuyVehicle(1, 2); }, R::FAIL_NOT_ENOUGH_COIN, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Balances are compared as differences, so each case states its own price and not a
        // running total.
        const int64_t coins = Count(I::COIN);
        const int64_t keys = Count(I::PEANUT);
        EXPECT_EQ(c.buy(), c.result);
        EXPECT_EQ(coins - Count(I::COIN), c.coins);
        EXPECT_EQ(keys - Count(I::PEANUT), c.keys);
    }
    EXPECT_TRUE(CharacterInventory::Instance().HasCostume(1, 0));
    EXPECT_TRUE(CharacterInventory::Instance().HasCostume(1, 1));
    EXPECT_TRUE(ToyInventory::Instance().HasCostume(1, 0));
    // Options are held in the state of the owned vehicle. Option 2 was refused for lack of coins,
    // so it must not be marked as owned.
    std::shared_ptr<VehicleState> vehicle = VehicleInventory::Instance().GetVehicleState(1);
    ASSERT_TRUE(vehicle);
    EXPECT_TRUE(vehicle->HasOption(1));
    EXPECT_FALSE(vehicle->HasOption(2));
}

TEST_F(PurchaseTest, OnlyTheToyPaysWithACloudSave)
{
    Bag().AddItem(I::COIN, 9000);
    const int before = cloud->saves;
    ASSERT_EQ(Store().BuyToy(1, 0), R::SUCCESS);
    EXPECT_EQ(cloud->saves - before, 1);
    const int afterToy = cloud->saves;
    ASSERT_EQ(Store().BuyVehicle(1, 0), R::SUCCESS);
    // Owning a new vehicle asks for its own save; the payment asks for none.
    EXPECT_EQ(cloud->saves - afterToy, 1);
}
