/*
 * Follows coin offers from their CSV table to the payout. The loader fills the list in
 * EarnCoinManager, Get pays an offer and writes its id to the key-value store, and the next table
 * load leaves out the ids stored there. Taking an offer therefore shows in the list only after
 * another load. A table with a bad row is refused as a whole, and the earlier list stays.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/store/EarnCoinDataLoader.hpp"
#include "data/constant/PlayerPrefsKey.hpp"
#include "data/store/FreshPlayer.hpp"

using namespace zib;
using I = ITEM_PREDEFINED_ID;

namespace {

// The order of these columns fixes the numbers expected in the rejection test, counted from 1: ID
// is 2, RewardItemID 6, RewardItemCount 7 and URI 8.
constexpr std::string_view kHeader = "Available,ID,ItemIconID,Title,Description,RewardItemID,RewardItemCount,URI\n";
// The last id differs from the first only in its capital letter, and the survey row is switched
// off by its leading 0.
constexpr std::string_view kOffers = "1,site,Web,Visit,See the site.,COIN,500,https://zibrun.example.com/\n"
                                     "1,news,News,Read,Read the news.,PEANUT,2,http://zibrun.example.com/news\n"
                                     "0,survey,Survey,Tell us,A survey.,COIN,300,https://zibrun.example.com/survey\n"
                                     "1,Site,Web,Visit,Case counts.,COIN,1,https://zibrun.example.com/\n";

class EarnCoinTest : public storetest::FreshPlayer {
protected:
    // The loader may go away at once, because the offers end up in the EarnCoinManager singleton.
    static TableResult Load(std::string_view rows = kOffers)
    {
        EarnCoinDataLoader loader;
        return loader.SetData(std::string(kHeader) + std::string(rows));
    }
    static EarnCoinManager& Offers() { return EarnCoinManager::Instance(); }
    static std::vector<std::string> Listed()
    {
        std::vector<std::string> ids;
        for (const EarnCoinData& offer : Offers().EarnCoinDataArray())
            ids.push_back(offer.ID);
        return ids;
    }
    static std::string Stored()
    {
        // The fallback text tells a key that was never written from a list that was stored.
        return KeyValueStore::Main().GetString(PlayerPrefsKey::EARNCOIN_ALREADY_GET_ID_LIST, "<absent>");
    }
};

} // namespace

TEST_F(EarnCoinTest, AnOfferIsTakenOnceAndNeverListedAgain)
{
    ASSERT_TRUE(Load().ok());
    EXPECT_EQ(Listed(), (std::vector<std::string>{"site", "news", "Site"})) << "an offer not available is not listed";
    // Copies, so both offers can still be handed to Get whatever becomes of the list.
    const EarnCoinData site = Offers().EarnCoinDataArray()[0];
    const EarnCoinData news = Offers().EarnCoinDataArray()[1];

    EXPECT_TRUE(Offers().Get(site));
    EXPECT_EQ(Stored(), "site");
    EXPECT_TRUE(Offers().Get(news));
    EXPECT_EQ(Stored(), "site,news");
    EXPECT_EQ(Count(I::COIN), 500);
    EXPECT_EQ(Count(I::PEANUT), 2);
    EXPECT_EQ(Listed().size(), 3u) << "the list stays until the next table load";

    EXPECT_FALSE(Offers().Get(site)) << "a taken offer pays nothing more";
    EXPECT_EQ(Count(I::COIN), 500);
    EXPECT_EQ(Stored(), "site,news");

    // The relaunch drops the manager together with its list, so the table has to be loaded again
    // before anything is listed.
    Relaunch();
    ASSERT_TRUE(Load().ok());
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Site"})) << "ids are compared whole and with their case";
}

TEST_F(EarnCoinTest, TheListReadsTheStoredIdsAtEachLoad)
{
    // As a cloud snapshot would leave it before the restart's table pass.
    KeyValueStore::Main().SetString(PlayerPrefsKey::EARNCOIN_ALREADY_GET_ID_LIST, "news,sit");
    ASSERT_TRUE(Load().ok());
    EXPECT_EQ(Listed(), (std::vector<std::string>{"site", "Site"}));
    EarnCoinDataLoader().DataClear();
    EXPECT_TRUE(Listed().empty());
}

TEST_F(EarnCoinTest, OffersThatCannotBeKeptApartOrOpenedRejectTheTable)
{
    ASSERT_TRUE(Load().ok());
    struct Case {
        const char* what;
        const char* row;
        int column;
    };
    // The quotes in the first row let the comma reach the id. Stored ids are joined by commas, so
    // such an id would read back as two.
    const Case cases[] = {
        {"an id with a comma", "1,\"a,b\",Web,T,D,COIN,5,https://zibrun.example.com/", 2},
        {"an empty id", "1,,Web,T,D,COIN,5,https://zibrun.example.com/", 2},
        {"a reward that is no item", "1,x,Web,T,D,Coins,5,https://zibrun.example.com/", 6},
        {"a reward of nothing", "1,x,Web,T,D,COIN,0,https://zibrun.example.com/", 7},
        {"a script address", "1,x,Web,T,D,COIN,5,javascript:alert(1)", 8},
        {"a file address", "1,x,Web,T,D,COIN,5,file:///etc/passwd", 8},
        {"an address without a host", "1,x,Web,T,D,COIN,5,https:///path", 8},
        {"an address with a blank", "1,x,Web,T,D,COIN,5,https://zibrun.example.com/a b", 8},
        {"no address", "1,x,Web,T,D,COIN,5,", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableResult result = Load(std::string(c.row) + "\n");
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().line, 2);
        EXPECT_EQ(result.error().column, c.column) << result.error().message;
        EXPECT_EQ(Listed().size(), 3u) << "the offers listed before stay";
    }
    // The scheme may be written in capitals, and a query is accepted.
    EXPECT_TRUE(EarnCoinManager::IsOpenableUri("HTTPS://zibrun.example.com/?a=1&b=2"));
}
