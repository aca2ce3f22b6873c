#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "data/check/DataCheck.hpp"
#include "data/DataTestSupport.hpp"
#include "engine/core/Paths.hpp"

using namespace zib;

namespace {

using zibtest::BrokenCopy;
using zibtest::ShippedAssets;

} // namespace

TEST(DataCheck, TheShippedTablesPass)
{
    engine::Paths::SetAssetsDir(ShippedAssets());
    DataCheck::Report report = DataCheck::Run();
    engine::Paths::SetAssetsDir({});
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
    };
    for (const Case& c : cases) {
        BrokenCopy copy(c.table, c.from, c.to);
        DataCheck::Report report = DataCheck::Run();
        ASSERT_FALSE(report.ok()) << c.table << " " << c.to;
        EXPECT_EQ(report.problem->ToString().rfind(c.expected, 0), 0u) << report.problem->ToString();
    }
}
