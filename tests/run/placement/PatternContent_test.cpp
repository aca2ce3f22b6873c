/*
 * Reads the pattern tables through the same CSV loader the engine code offers and checks that
 * their content can be played. The fixture first fills the pattern item table, then turns both
 * pattern tables into lists of named patterns whose rows stand in placement order. The tests walk
 * those lists cell by cell, asking the item table or the cell's key what each cell is. Because the
 * rows are already reversed, index 0 is the row nearest the start of the pattern and the last
 * index is its far end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/content/PatternItemDataManager.hpp"
#include "data/table/CSV2Class.hpp"
#include "data/table/CsvTable.hpp"
#include "engine/resources/Resources.hpp"
#include "run/placement/PatternCell.hpp"

using namespace zib;
using namespace engine;

// The shipped pattern content read back the way the game reads it: a "Name"
// row names the pattern, "E" ends it, and its rows are placed last line first.
namespace {

class RowCSV : public CSV2ClassBase {
public:
    std::span<const CsvField> Fields() const override
    {
        // Static, because the returned span only points at the array and would dangle once a local
        // one went out of scope.
        static constexpr std::array<CsvField, 3> fields{{
            CsvColumn<&RowCSV::path0>("path0"),
            CsvColumn<&RowCSV::path1>("path1"),
            CsvColumn<&RowCSV::path2>("path2"),
        }};
        return fields;
    }
    std::string path0, path1, path2;
};

using Row = std::array<std::string, 3>;
struct Pattern {
    std::string name;
    std::vector<Row> rows; // placement order: the first row is placed first
};

std::vector<Pattern> ReadPatterns(std::string_view asset)
{
    // EXPECT instead of ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. A missing asset is reported and gives an empty list.
    std::optional<std::string> text = Resources::LoadText(asset);
    EXPECT_TRUE(text) << asset;
    std::vector<Pattern> out;
    if (!text)
        return out;
    CSV2Class<RowCSV> reader;
    TableResult result = reader.Load(*text);
    EXPECT_TRUE(result) << asset;
    Pattern current;
    for (const RowCSV& r : reader.All()) {
        if (r.path0 == "Name") {
            current.name = r.path1;
        } else if (r.path0 == "E") {
            // File rows a, b, c before the "E" become c, b, a, so c is rows[0].
            std::reverse(current.rows.begin(), current.rows.end());
            out.push_back(current);
            // Clears the name along with the rows: a block without its own "Name" row is stored
            // under an empty name and does not inherit the one before it.
            current = {};
        } else {
            current.rows.push_back({r.path0, r.path1, r.path2});
        }
    }
    // Only an "E" row stores a pattern, so rows left over here would be missing from the result.
    EXPECT_TRUE(current.rows.empty()) << asset << ": rows after the last E";
    return out;
}

bool IsPickupOrBlank(const std::string& cell, const PatternItemDataManager& items)
{
    if (cell.empty() || cell == "L")
        return true;
    const PatternItemData* item = items.GetPatternItemData(cell);
    if (!item)
        return false;
    using T = ZibInGameObjectType;
    switch (item->type) {
    case T::Coin: case T::BigCoin: case T::Magnet: case T::Jetpack: case T::Shoes: case T::DailyItem:
    case T::GoldPocket: case T::CashItem: case T::RandomBox: case T::Spring: case T::WeeklyItem:
    case T::DoubleScore: case T::CatBox: case T::STAR: case T::CoinSet:
        return true;
    // Kinds not listed above count as obstacles, so a new pickup kind has to be added to the list
    // before a run-out may contain it.
    default:
        return false;
    }
}

class PatternContent : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests look cells up in this singleton table, so it is filled before they start. A
        // fatal failure in SetUp skips the test body.
        std::optional<std::string> items = Resources::LoadText("InGameData/637830684");
        ASSERT_TRUE(items);
        ASSERT_TRUE(PatternItemDataManager::Instance().SetData(*items));
        stages = ReadPatterns("InGameData/0");
        challenges = ReadPatterns("InGameData/930737728");
    }
    std::vector<Pattern> stages;
    std::vector<Pattern> challenges;
};

} // namespace

TEST_F(PatternContent, EveryCellResolves)
{
    const PatternItemDataManager& items = PatternItemDataManager::Instance();
    // The names code places by itself.
    for (const char* name : {"Coin", "Jetpack", "Magnet", "Shoes", "BigCoin", "DoubleScore", "STAR", "Item"})
        EXPECT_TRUE(items.GetPatternItemData(name)) << name;
    for (const auto* table : {&stages, &challenges}) {
        for (const Pattern& p : *table) {
            for (const Row& row : p.rows) {
                for (const std::string& cell : row) {
                    std::string_view key = PatternCell::Key(cell);
                    // Buses and rafts are recognised by key and need no row in the item table;
                    // every other cell that is not blank does.
                    bool ok = cell.empty() || cell == "L" || items.GetPatternItemData(cell) ||
                              PatternCell::IsBusKey(key) || PatternCell::IsRaftKey(key);
                    EXPECT_TRUE(ok) << p.name << ": \"" << cell << "\" names nothing";
                    if (const PatternItemData* item = items.GetPatternItemData(cell)) {
                        EXPECT_FALSE(item->prefabName.empty()) << cell;
                    }
                }
            }
        }
    }
}

TEST_F(PatternContent, ThirtyStagesWithRunInAndRunOut)
{
    ASSERT_EQ(stages.size(), 30u);
    std::optional<std::string> stageTable = Resources::LoadText("GameData/1233896796");
    ASSERT_TRUE(stageTable);
    // Starts at -1 to cancel the header's line break: 31 line breaks give 30 rows. The last row
    // has to end in a line break to be counted.
    int stageRows = -1; // header
    for (char c : *stageTable)
        stageRows += c == '\n';
    EXPECT_EQ(stageRows, 30) << "one STAGE row per stage pattern";
    const PatternItemDataManager& items = PatternItemDataManager::Instance();
    for (size_t k = 0; k < stages.size(); ++k) {
        const Pattern& p = stages[k];
        char name[32];
        std::snprintf(name, sizeof name, "stage_%03d", static_cast<int>(k));
        EXPECT_EQ(p.name, name);
        // Fatal, because the loops below index 20 rows from the front and subtract 12 from an
        // unsigned size. With 60 rows the run-out is rows 48 to 59.
        ASSERT_GE(p.rows.size(), 60u) << name;
        // The runner stands on the first rows: a blank run-in of 20 rows.
        for (size_t i = 0; i < 20; ++i)
            EXPECT_EQ(p.rows[i], (Row{"", "", ""})) << name << " row " << i;
        // The stage ends once the player reaches its last rows: nothing to hit there.
        for (size_t i = p.rows.size() - 12; i < p.rows.size(); ++i) {
            for (const std::string& cell : p.rows[i])
                EXPECT_TRUE(IsPickupOrBlank(cell, items)) << name << " run-out row " << i << ": " << cell;
        }
    }
}

TEST_F(PatternContent, ChallengeClasses)
{
    std::map<std::string, int> count;
    for (const Pattern& p : challenges)
        ++count[p.name];
    // Indexing the map creates a missing name with a count of 0, so an absent class fails the
    // comparison and does not throw.
    EXPECT_GE(count["Start"], 1);
    for (const char* name : {"VeryEasy", "Easy", "Normal", "Hard"})
        EXPECT_GE(count[name], 3) << name;
    // Unnamed patterns play only when a class has none of its own: with every class filled they would be dead rows.
    EXPECT_EQ(count[""], 0);
    // The start pattern is placed under the standing runner too.
    for (const Pattern& p : challenges) {
        if (p.name != "Start")
            continue;
        // No minimum length is asserted for challenge patterns, hence the second bound.
        for (size_t i = 0; i < 20 && i < p.rows.size(); ++i)
            EXPECT_EQ(p.rows[i], (Row{"", "", ""}));
    }
}

TEST_F(PatternContent, EveryRowLeavesAWayThrough)
{
    // Cells that neither a jump nor a roll passes.
    const std::set<std::string> walls{"B", "B2", "SB", "BS", "CB", "P", "FN", "DropB", "FB2"};
    // A row with walls in two lanes passes; walls in all three, such as B, SB and BS side by side,
    // fail.
    for (const auto* table : {&stages, &challenges}) {
        for (const Pattern& p : *table) {
            for (size_t i = 0; i < p.rows.size(); ++i) {
                int closed = 0;
                for (const std::string& cell : p.rows[i])
                    closed += walls.count(std::string(PatternCell::Key(cell))) ? 1 : 0;
                EXPECT_LT(closed, 3) << p.name << " row " << i;
            }
        }
    }
}
