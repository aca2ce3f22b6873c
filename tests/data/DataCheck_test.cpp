/*
 * Runs the whole data check against the shipped tables, against copies with one piece of text
 * changed, and against a table whose loader is registered by the test. Run() takes no arguments:
 * it reads the current asset folder and the loader registry, so each test arranges those first and
 * puts them back afterwards. The report holds at most the problem that made it fail, and its text
 * must name the file, the table and, where a row is to blame, the line and column.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/check/DataCheck.hpp"
#include "data/table/DataGID.hpp"
#include "data/table/LoadData.hpp"
#include "data/DataTestSupport.hpp"
#include "engine/core/Paths.hpp"

using namespace zib;
using engine::StrCat;

namespace {

using zibtest::BrokenCopy;
using zibtest::ShippedAssets;

} // namespace

TEST(DataCheck, TheShippedTablesPass)
{
    engine::Paths::SetAssetsDir(ShippedAssets());
    DataCheck::Report report = DataCheck::Run();
    // The folder setting is shared by the process, so it is put back before the result is judged.
    engine::Paths::SetAssetsDir({});
    // The streamed text is evaluated only when the check fails, which is the only time there is a
    // problem to read.
    EXPECT_TRUE(report.ok()) << report.problem->ToString();
}

TEST(DataCheck, ABrokenCellIsNamedByTableLineAndColumn)
{
    struct Case {
        const char* table;
        const char* from;
        const char* to;
        const char* expected; // the whole message, or its start
    };
    const Case cases[] = {
        {"GameData/1786411910", "0,1,Cat_0_1_UI,Cat_0_1,COIN,3000,1", "0,1,Cat_0_1_UI,Cat_0_1,COIN,3k,1",
         "GameData/1786411910.csv (COSTUME) line 3, column 6: \"3k\" is not a 32-bit integer (column Price)"},
        {"GameData/1786411910", "0,2,Cat_0_2_UI", "0,5,Cat_0_2_UI",
         "GameData/1786411910.csv (COSTUME) line 4, column 2: costume ids of character 0 must run"},
        {"GameData/2002607933", "T_USE_RIDE,,,TICKET,IN_GAME", "T_USE_RIDE,,,TICKETS,IN_GAME",
         "GameData/2002607933.csv (ITEM) line 5, column 4: \"TICKETS\" is not an item category"},
        {"GameData/1683585220", "Game_Countinue_More,1", "Game_Countinue_More,one",
         "GameData/1683585220.csv (ETC_CONFIG) line 3, column 2: \"one\" for \"Game_Countinue_More\" is not an integer"},
        {"GameData/1107150586", "PEANUT,20,SuperJump", "Peanut,20,SuperJump",
         "GameData/1107150586.csv (VEHICLE) line 5, column 5: \"Peanut\" is not an item name or number"},
        {"GameData/1425593076", "II_CATBOX,6,12.0", "II_CATBOX,7,12.0",
         "GameData/1425593076.csv (INSTANT_ITEM_DURATION): no duration for II_CATBOX at upgrade level 6"},
        {"StringData/590907350", "2_3,", "2_9,", "StringData/590907350.csv (COSTUME_NAME): no name row for costume 2_3"},
        {"StringData/1986664788", ",Cánh tên lửa,", ",,",
         "StringData/1986664788.csv (VEHICLE_NAME) line 5, column 13: the Vietnamese text is empty"},
        // A stray comma: refused in every table, not read up to the comma or shifted.
        {"GameData/1107150586", "Wing_0,COIN,0,,0.0,1.0", "Wing_0,COIN,0,,0.0,0,95",
         "GameData/1107150586.csv (VEHICLE) line 2, column 10: the line has 10 cells but the header has 9"},
        {"StringData/1986664788", ",Cánh tên lửa,", ",Cánh, tên lửa,",
         "StringData/1986664788.csv (VEHICLE_NAME) line 5, column 18: the line has 18 cells but the header has 17"},
        {"GameData/1683585220", "AdInterstitial_GamePlayCount,4", "AdInterstitial_GamePlayCount,4,",
         "GameData/1683585220.csv (ETC_CONFIG) line 7, column 3: the line has 3 cells"},
        // The ad rewards pay an item of the item table, in a count above 0.
        {"GameData/1683585220", "AdReward_Lobby,PEANUT:1", "AdReward_Lobby,T_SKIP_MISSION_1:1",
         "GameData/1683585220.csv (ETC_CONFIG) line 8, column 2: the AdReward_Lobby item \"T_SKIP_MISSION_1\" is not in "
         "the item table"},
        {"GameData/1683585220", "AdReward_Countinue,PEANUT:1", "AdReward_Countinue,99:1",
         "GameData/1683585220.csv (ETC_CONFIG) line 9, column 2: the AdReward_Countinue item \"99\" is not in"},
        {"GameData/1683585220", "AdReward_Result,COIN:300", "AdReward_Result,COIN:0",
         "GameData/1683585220.csv (ETC_CONFIG) line 10, column 2: the AdReward_Result count must be above 0"},
        {"GameData/1683585220", "AdReward_Result,COIN:300", "AdReward_Result,COIN:-300",
         "GameData/1683585220.csv (ETC_CONFIG) line 10, column 2: the AdReward_Result count must be above 0"},
    };
    for (const Case& c : cases) {
        // Made anew in each round, so a case starts from the shipped text and not from the change
        // before it.
        BrokenCopy copy(c.table, c.from, c.to);
        DataCheck::Report report = DataCheck::Run();
        ASSERT_FALSE(report.ok()) << c.table << " " << c.to;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(report.problem->ToString().rfind(c.expected, 0), 0u) << report.problem->ToString();
    }
}

namespace {

// A loader of a layer above the data layer, as it registers at start-up.
class UpperLayerLoader final : public DataLoader {
public:
    // Keeps a reference, because the test reads the list after the check has used and dropped its
    // loaders. The list must outlive them.
    explicit UpperLayerLoader(std::vector<std::string>& seen) : m_seen(seen) {}
    TableResult SetData(std::string_view strCSV) override
    {
        // Notes only the header line, or the whole text if it has no newline. One entry is added
        // per call, so the size of the list is the number of loads.
        m_seen.emplace_back(strCSV.substr(0, strCSV.find('\n')));
        if (strCSV.find("REJECT") != std::string_view::npos)
            return TableResult::Fail(2, 1, "the run refuses this row");
        return TableResult::Ok();
    }
    void DataClear() override {}

private:
    std::vector<std::string>& m_seen;
};

} // namespace

TEST(DataCheck, EveryRegisteredLoaderIsCheckedWhicheverLayerItLivesIn)
{
    using DataType = LoadData::DataType;
    // The number serves twice: as the key the loader is registered under and as the file name of
    // its table.
    const int32_t challenge = static_cast<int32_t>(DataGID::InGameDataGID::PLATFORM_CHALLENGE_DATA);
    std::vector<std::string> seen;
    // The registry gets a factory and not a loader, so each request makes a new one that writes to
    // the same list.
    LoadData::RegisterLoader(DataType::INGAME, challenge, [&] { return std::make_shared<UpperLayerLoader>(seen); });
    {
        zibtest::TempAssets assets;
        // The check covers all the tables, so the shipped folders have to be there; otherwise some
        // other table would be the first problem.
        for (const char* folder : {"GameData", "StringData", "InGameData"})
            assets.CopyFrom(ShippedAssets(), folder);
        assets.Write(StrCat("InGameData/", challenge), "A,B\n1,2\n");
        DataCheck::Report report = DataCheck::Run();
        EXPECT_TRUE(report.ok()) << report.problem->ToString();
        ASSERT_EQ(seen.size(), 1u) << "the shipped table went through the registered loader";
        // The table has a loader now, so no note may mention it.
        for (const std::string& note : report.notes)
            EXPECT_EQ(note.find("PLATFORM_CHALLENGE_DATA"), std::string::npos) << note;

        assets.Write(StrCat("InGameData/", challenge), "A,B\nREJECT,1\n");
        report = DataCheck::Run();
        ASSERT_FALSE(report.ok());
        // The loader supplied only line, column and reason. The file name and the table name in
        // front of them are added by the check.
        EXPECT_EQ(report.problem->ToString(),
                  StrCat("InGameData/", challenge, ".csv (PLATFORM_CHALLENGE_DATA) line 2, column 1: the run refuses this row"));
    }
    // The registered factory refers to the local list, so it is removed before that list goes away
    // and before another test runs the check.
    LoadData::ResetLoaderRegistry();
}
