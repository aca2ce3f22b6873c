/*
 * Checks the store's data checks from two sides. The first test passes small product and box
 * tables to FindCurrencyGain through Check, without loading a manager, and expects the row where a
 * chain of purchases would return more currency than it costs. The second copies the shipped
 * tables, breaks one cell on disk and expects the message of DataCheck to point at the damage.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/check/DataCheck.hpp"
#include "data/DataTestSupport.hpp"
#include "data/check/StoreDataCheck.hpp"
#include "data/store/StoreTables.hpp"

using namespace zib;

namespace {

using zibtest::ShippedAssets;

std::optional<StoreDataCheck::Gain> Check(std::string_view productRows, std::string_view boxRows = {})
{
    CSV2Class<ProductDataCSVRow> products;
    EXPECT_TRUE(products.Load(std::string(storetest::kProductHeader) + std::string(productRows)).ok());
    CSV2Class<MysteryBoxItemData> boxes;
    EXPECT_TRUE(boxes.Load(std::string("ItemID,CountMax,CountMin,Weight_COMMON,Weight_AD\n") + std::string(boxRows)).ok());
    return StoreDataCheck::FindCurrencyGain(products, boxRows.empty() ? nullptr : &boxes);
}

} // namespace

TEST(StoreDataCheck, NoChainOfPurchasesGainsCurrency)
{
    // 2 keys buy 1000 coins; a key costs the coins below.
    const std::string coinPack = "1,,0,COIN,1000,,2,PEANUT,,0\n";
    struct Case {
        const char* what;
        std::string products;
        std::string boxes;
        // Rows count from 0, without the header.
        int gainRow; // -1: no gain
    };
    // One key brings 500 coins through coinPack, so a key at 600 loses, at 500 breaks even, which
    // is no gain, and at 400 gains. In the set cases 500 coins buy 500 / 600 = 0.83 keys, and with
    // the 5 keys that makes 5.83: more than a price of 3, less than one of 6. The box gives 3 keys
    // at half the total weight, on average 1.5 keys or 750 coins, which beats a price of 100 but
    // not 1000.
    const Case cases[] = {
        {"keys to coins and back loses", coinPack + "2,,0,PEANUT,1,,600,COIN,,0\n", "", -1},
        {"keys to coins and back breaks even", coinPack + "2,,0,PEANUT,1,,500,COIN,,0\n", "", -1},
        {"keys to coins and back gains", coinPack + "2,,0,PEANUT,1,,400,COIN,,0\n", "", 0},
        {"the best rate counts, not the first", coinPack + "2,,0,PEANUT,1,,600,COIN,,0\n3,,0,PEANUT,2,,900,COIN,,0\n",
         "", 0},
        {"a bonus counts with the count", coinPack + "2,,0,PEANUT,1,1,600,COIN,,0\n", "", 0},
        {"coins for fewer coins", "1,,0,COIN,1200,,1000,COIN,,0\n", "", 0},
        {"currency for nothing", "1,,0,T_USE_RIDE,1,,0,COIN,,0\n2,,0,COIN,10,,0,PEANUT,,0\n", "", 1},
        {"a set worth more than its price once sold on",
         coinPack + "2,,0,PEANUT,1,,600,COIN,,0\n3,,0,COIN;PEANUT,500;5,,3,PEANUT,,0\n", "", 2},
        {"a set worth less than its price", coinPack + "2,,0,PEANUT,1,,600,COIN,,0\n3,,0,COIN;PEANUT,500;5,,6,PEANUT,,0\n",
         "", -1},
        {"a box whose expected keys buy more coins than it costs",
         "1,,0,COIN,500,,1,PEANUT,,0\n2,,0,T_RANDOM_BOX,1,,100,COIN,,0\n", "PEANUT,4,3,1,0\nT_USE_RIDE,2,1,1,0\n", 1},
        {"a box worth less than its price", "1,,0,COIN,500,,1,PEANUT,,0\n2,,0,T_RANDOM_BOX,1,,1000,COIN,,0\n",
         "PEANUT,4,3,1,0\nT_USE_RIDE,2,1,1,0\n", -1},
        {"items that are not currency are worth nothing",
         "1,,0,T_USE_RIDE,1,,1,COIN,,0\n2,,0,T_USE_RIDE;U_BOOSTER,5;1,,1,PEANUT,,0\n", "", -1},
        {"a product sold for no currency cannot be bought", "1,,0,COIN,1000,,1,T_USE_RIDE,,0\n", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<StoreDataCheck::Gain> gain = Check(c.products, c.boxes);
        if (c.gainRow < 0) {
            // The message is read only when the expectation fails, and then gain holds a value.
            EXPECT_FALSE(gain) << gain->message;
        } else {
            ASSERT_TRUE(gain);
            EXPECT_EQ(gain->row, static_cast<size_t>(c.gainRow)) << gain->message;
        }
    }
}

namespace {

} // namespace

// zibrun --check-data over a copy of the shipped tables with one store cell broken.
TEST(StoreDataCheck, TheDataCheckNamesABrokenStoreCell)
{
    struct Case {
        const char* table;
        const char* from;
        const char* to;
        const char* expected; // the start of the message
    };
    // In the first case the price of 3 keys drops from 3000 to 1000 coins, about 333 a key, so a
    // cycle with product 104 pays.
    const Case cases[] = {
        {"GameData/2058892670", "111,,0,PEANUT,3,0,3000,COIN", "111,,0,PEANUT,3,0,1000,COIN",
         "GameData/2058892670.csv (PRODUCT) line 5: products 104 and 111 bought in turn give back more than they cost"},
        {"GameData/2058892670", "101,,0,COIN,1000,0,2,", "101,,0,COIN,1000,0,-2,",
         "GameData/2058892670.csv (PRODUCT) line 2, column 7: product 101: the price -2 is below 0"},
        {"GameData/2058892670", "1000000,,0,", "1000009,,0,",
         "GameData/2058892670.csv (PRODUCT): the coin-doubler package, set product 1000000, is missing"},
        {"GameData/596576910", "1,zibrun_site_visit,", "1,\"zibrun,site\",",
         "GameData/596576910.csv (EARN_COIN) line 2, column 2: the offer id"},
        {"GameData/1070308443", "PEANUT,", "Peanuts,", "GameData/1070308443.csv (MYSTERY_BOX) line 2, column 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // A new copy for each case keeps it to a single broken cell.
        zibtest::TempAssets assets;
        for (const char* folder : {"GameData", "StringData", "InGameData"})
            assets.CopyFrom(ShippedAssets(), folder);
        std::filesystem::path file = assets.Dir() / (std::string(c.table) + ".csv");
        // Binary mode on both sides leaves line ends as they are, so nothing but the chosen text
        // differs.
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const size_t at = text.find(c.from);
        // Stops the test if the shipped table no longer has this text; replace would throw at
        // npos.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::strlen(c.from), c.to);
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before the check reads it.
        std::ofstream(file, std::ios::binary) << text;

        DataCheck::Report report = DataCheck::Run();
        ASSERT_FALSE(report.ok());
        // rfind from position 0 can match at the start alone, which makes this a prefix test.
        EXPECT_EQ(report.problem->ToString().rfind(c.expected, 0), 0u) << report.problem->ToString();
    }
}
