/*
 * Checks how rows of the product table become single or set products, which rows reject a whole
 * table, and how lists, lookups, phrases and upgrade levels find products again. The fixture fills
 * the item table first, because product rows are resolved against it; the tests then feed rows
 * through Load and read the result back from the shared ProductDataManager. Products, items and
 * languages live in singletons, so the fixture clears them for the next test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/content/ItemDataManager.hpp"
#include "data/store/ProductDataManager.hpp"
#include "data/store/ProductDataStringLoader.hpp"
#include "engine/core/Log.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "data/store/StoreTables.hpp"

using namespace zib;
using storetest::kProductHeader;

namespace {

class ProductTableTest : public ::testing::Test {
protected:
    // A constructor cannot hold a fatal ASSERT_TRUE, so a bad item table is reported but does not
    // stop the test here.
    ProductTableTest()
    {
        ItemDataManager::Instance().DataClear();
        EXPECT_TRUE(ItemDataManager::Instance().SetData(storetest::kItemTable).ok());
        Products().DataClear();
    }
    ~ProductTableTest() override
    {
        Products().DataClear();
        ItemDataManager::Instance().DataClear();
        LocalizationManager::Instance().Clear();
    }

    static ProductDataManager& Products() { return ProductDataManager::Instance(); }
    static TableResult Load(std::string_view rows) { return Products().SetData(std::string(kProductHeader) + std::string(rows)); }

    // The auto parameter makes this a template, so it does not depend on the pointer type the list
    // holds.
    static std::vector<int32_t> Ids(const auto& list)
    {
        std::vector<int32_t> ids;
        for (const auto& p : list)
            ids.push_back(p->ID());
        return ids;
    }
};

} // namespace

TEST_F(ProductTableTest, RowsBecomeSingleOrSetProducts)
{
    // A semicolon in the item column makes a set, with counts and bonuses matched to items by
    // position. Row 3 has four item entries, two of them empty; these are dropped before the
    // matching, so 1;2 and 3;4 belong to the two tickets.
    ASSERT_TRUE(Load("1,,0,COIN,1000,200,2,PEANUT,1,0\n"
                     "2,,0,COIN;PEANUT,500;5,,3,PEANUT,2,60\n"
                     "3,,0,T_USE_RIDE;;T_MEGA_HEAD_START;,1;2,3;4,100,COIN,3,0\n")
                    .ok());

    std::shared_ptr<const ProductData> coins = Products().GetById(1);
    ASSERT_TRUE(coins);
    EXPECT_FALSE(coins->IsSetProduct());
    EXPECT_EQ(coins->ItemData()->ID, 2);
    EXPECT_EQ(coins->Count(), 1000);
    EXPECT_EQ(coins->BonusCount(), 200);
    EXPECT_EQ(coins->Price(), 2);
    EXPECT_EQ(coins->PaymentType(), ITEM_PREDEFINED_ID::PEANUT);
    EXPECT_EQ(coins->ItemCount(), 1);

    EXPECT_FALSE(Products().GetById(2)) << "a set product is not a single product";
    std::shared_ptr<const SetProductData> pack = Products().GetSetProductDataByID(2);
    ASSERT_TRUE(pack);
    EXPECT_TRUE(pack->IsSetProduct());
    // A set has no single item or count, so code that handles both kinds must test IsSetProduct or
    // read the lists; -1 marks the unused counts.
    EXPECT_FALSE(pack->ItemData());
    EXPECT_EQ(pack->Count(), -1);
    EXPECT_EQ(pack->BonusCount(), -1);
    ASSERT_EQ(pack->ItemCount(), 2);
    EXPECT_EQ(pack->ItemDataList()[0]->ID, 2);
    EXPECT_EQ(pack->ItemDataList()[1]->ID, 1);
    EXPECT_EQ(pack->CountList(), (std::vector<int32_t>{500, 5}));
    EXPECT_EQ(pack->BonusCountList(), (std::vector<int32_t>{0, 0})) << "an empty bonus text gives 0 for every item";
    EXPECT_EQ(pack->ExpireTime(), 60);

    std::shared_ptr<const SetProductData> tickets = Products().GetSetProductDataByID(3);
    ASSERT_TRUE(tickets);
    EXPECT_EQ(tickets->ItemCount(), 2) << "empty entries are dropped";
    EXPECT_EQ(tickets->BonusCountList(), (std::vector<int32_t>{3, 4}));
}

TEST_F(ProductTableTest, ALaterRowReplacesAnEarlierOneInItsPlace)
{
    ASSERT_TRUE(Load("10,,0,T_USE_RIDE,1,,100,COIN,,0\n"
                     "11,,0,T_RANDOM_BOX,1,,200,COIN,,0\n"
                     "10,,0,T_USE_RIDE,5,,400,COIN,,0\n")
                    .ok());
    std::vector<std::shared_ptr<const ProductData>> all = Products().GetRunningProductList();
    // Id 10 appears once although two rows carry it, and product 11 is absent because mystery
    // boxes are not on the running list.
    ASSERT_EQ(Ids(all), (std::vector<int32_t>{10}));
    EXPECT_EQ(all[0]->Count(), 5);
    EXPECT_EQ(all[0]->Price(), 400);
    EXPECT_EQ(Products().GetByItemID(7)->ID(), 11);
}

TEST_F(ProductTableTest, ARowThatCannotBeSoldRejectsTheTableAndKeepsTheProducts)
{
    // This product is the state that each rejected table must leave untouched.
    ASSERT_TRUE(Load("1,,0,COIN,1000,,2,PEANUT,,0\n").ok());
    struct Case {
        const char* what;
        const char* row;
        int column; // 1-based header position the message points at
    };
    // An empty bonus text is accepted and means 0 for each item, but one bonus for two items is
    // refused. Item names are case-sensitive, so Coin is not COIN, while 99 reads as a number and
    // fails the item table lookup.
    const Case cases[] = {
        {"a negative price", "5,,0,COIN,10,,-1,PEANUT,,0", 7},
        {"a negative count", "5,,0,COIN,-10,,1,PEANUT,,0", 5},
        {"a negative bonus", "5,,0,COIN,10,-1,1,PEANUT,,0", 6},
        {"a negative count in a set", "5,,0,COIN;PEANUT,10;-1,,1,PEANUT,,0", 5},
        {"a count that is no number", "5,,0,COIN,ten,,1,PEANUT,,0", 5},
        {"a misspelt item", "5,,0,Coin,10,,1,PEANUT,,0", 4},
        {"an item the item table lacks", "5,,0,99,10,,1,PEANUT,,0", 4},
        {"an item of a set the item table lacks", "5,,0,COIN;99,1;1,,1,PEANUT,,0", 4},
        {"fewer counts than items", "5,,0,COIN;PEANUT,10,,1,PEANUT,,0", 5},
        {"fewer bonuses than items", "5,,0,COIN;PEANUT,10;1,1,1,PEANUT,,0", 6},
        {"a set that names no item", "5,,0,;;,,,1,PEANUT,,0", 4},
        {"a payment that is no item", "5,,0,COIN,10,,1,Keys,,0", 8},
        {"a prerequisite that is no item", "5,Booster,1,COIN,10,,1,PEANUT,,0", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableResult result = Load(std::string("6,,0,T_USE_RIDE,1,,1,COIN,,0\n") + c.row + "\n");
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().line, 3);
        EXPECT_EQ(result.error().column, c.column) << result.error().message;
        EXPECT_TRUE(Products().GetById(1)) << "the products loaded before stay";
        EXPECT_FALSE(Products().GetById(6)) << "nothing of the rejected table is kept";
        EXPECT_FALSE(Products().GetById(5));
    }
}

TEST_F(ProductTableTest, PhrasesArriveBeforeOrAfterTheProducts)
{
    LocalizationManager::Instance().AddLanguage("English");
    LocalizationManager::Instance().AddLanguage("Korean");
    LocalizationManager::Instance().SetLanguage("Korean");
    ProductDataStringLoader phrases;
    // Rows whose key is no number or no known product do not fail the load.
    ASSERT_TRUE(phrases
                    .SetData(storetest::PhraseTable({{"1", "Coin Pouch"},
                                                     {"2", "Starter Pack;Coins and keys"},
                                                     {"3", "Ticket Pack"},
                                                     {"one", "not a number"},
                                                     {"99", "no such product"}}))
                    .ok());
    EXPECT_FALSE(Products().GetById(1)) << "nothing is loaded yet; the phrases wait";

    ASSERT_TRUE(Load("1,,0,COIN,1000,,2,PEANUT,,0\n"
                     "2,,0,COIN;PEANUT,500;5,,3,PEANUT,,0\n"
                     "3,,0,T_USE_RIDE;T_MEGA_HEAD_START,1;1,,100,COIN,,0\n")
                    .ok());
    EXPECT_EQ(Products().GetById(1)->DisplayString(), "Korean:Coin Pouch");
    std::shared_ptr<const SetProductData> pack = Products().GetSetProductDataByID(2);
    // The phrase is split at its semicolon into title and subtitle, so the language mark at its
    // front ends up in the title alone.
    EXPECT_EQ(pack->DisplayString(), "Korean:Starter Pack");
    EXPECT_EQ(pack->DisplayStringSub(), "Coins and keys");
    EXPECT_EQ(Products().GetSetProductDataByID(3)->DisplayString(), "Korean:Ticket Pack");
    EXPECT_EQ(Products().GetSetProductDataByID(3)->DisplayStringSub(), "");

    // Once products are there, phrases apply at once, and only once.
    LocalizationManager::Instance().SetLanguage("English");
    // The phrase is taken in the language set at this moment, here English, and replaces the
    // Korean one.
    ASSERT_TRUE(phrases.SetData(storetest::PhraseTable({{"1", "Coin Pouch"}})).ok());
    EXPECT_EQ(Products().GetById(1)->DisplayString(), "Coin Pouch");
    ASSERT_TRUE(Load("4,,0,COIN,1,,1,PEANUT,,0\n").ok());
    EXPECT_EQ(Products().GetById(4)->DisplayString(), "");
}

TEST_F(ProductTableTest, StoreListsAndLookups)
{
    ASSERT_TRUE(Load("1,,0,COIN,1000,,2,PEANUT,,0\n"
                     "2,,0,T_USE_RIDE,1,,100,COIN,,0\n"
                     "3,,0,T_MEGA_HEAD_START,1,,100,COIN,,0\n"
                     "4,,0,T_2X_OBTAIN_START,1,,100,COIN,,0\n"
                     "5,,0,T_RIDE_COOLTIME_REDUCER,1,,100,COIN,,0\n"
                     "6,,0,T_RIDE_TIME_BOOSTER,1,,100,COIN,,0\n"
                     "7,,0,T_RANDOM_BOX,1,,100,COIN,,0\n"
                     "8,,0,T_USE_RIDE,3,,250,COIN,,0\n"
                     "9,,0,COIN;T_USE_RIDE,1;1,,1,PEANUT,,0\n"
                     "1000000,,0,COIN_2X_OBTAIN;,1,,10,PEANUT,,0\n")
                    .ok());
    // Coins, mystery boxes and sets are left out; products 2 and 8 sell the same item and both
    // stay.
    EXPECT_EQ(Ids(Products().GetRunningProductList()), (std::vector<int32_t>{2, 3, 4, 5, 6, 8}));
    // Product 1000000 names one item, but its trailing semicolon makes it a set.
    EXPECT_EQ(Ids(Products().GetEventProductList()), (std::vector<int32_t>{9, 1000000}));
    EXPECT_EQ(Products().GetByItemID(6)->ID(), 2) << "the first product that sells the item";
    EXPECT_FALSE(Products().GetByItemID(28)) << "the doubler is sold only as a set";
    EXPECT_TRUE(Products().GetSetProductDataByID(ProductData::PRODUCT_IT_COIN_2X_OBTAIN));
    EXPECT_FALSE(Products().GetById(12345));

    // A product shows the icon of the item it sells.
    std::vector<int32_t> asked;
    // The lambda writes to a local vector, so the source is reset below before that vector goes
    // away.
    ItemData::SetIconSource([&](int32_t id) {
        asked.push_back(id);
        return Sprite();
    });
    (void)Products().GetById(2)->IconSprite();
    ItemData::SetIconSource(nullptr);
    // 6 is the id of the item T_USE_RIDE, not of product 2.
    EXPECT_EQ(asked, (std::vector<int32_t>{6}));
}

TEST_F(ProductTableTest, TheNextUpgradeLevelSellsTheSameUpgrade)
{
    // Booster levels 1 to 3, then the shoes' first level right after them.
    ASSERT_TRUE(Load("201,U_BOOSTER,0,U_BOOSTER,1,,100,COIN,,0\n"
                     "202,U_BOOSTER,1,U_BOOSTER,1,,200,COIN,,0\n"
                     "203,U_BOOSTER,2,U_BOOSTER,1,,300,COIN,,0\n"
                     "204,U_SHOES,0,U_SHOES,1,,100,COIN,,0\n"
                     "205,,0,T_USE_RIDE,1,,100,COIN,,0\n"
                     "206,,0,T_USE_RIDE,2,,150,COIN,,0\n")
                    .ok());
    struct Case {
        int32_t product;
        int32_t next; // 0: none
    };
    // A next level needs the same upgrade item and a prerequisite level one higher. Product 203 is
    // followed by id 204, but that row starts U_SHOES, so there is none; 205 and 206 sell the same
    // item, but without a prerequisite they are no levels.
    for (const Case& c : {Case{201, 202}, Case{202, 203}, Case{203, 0}, Case{204, 0}, Case{205, 0}}) {
        SCOPED_TRACE(c.product);
        std::shared_ptr<const ProductData> next = Products().GetSuccessional(*Products().GetById(c.product));
        EXPECT_EQ(next ? next->ID() : 0, c.next);
    }
}
