/*
 * Tests the way from CSV text to the rows and pieces that a run is fed, along with the tuning row
 * behind its speeds and times. Pattern tables go through SetData into one shared
 * PlatformDataLoader, from which the track's builder queues a stage or challenge pattern and hands
 * it out last row first. The tuning row sits in a second singleton, ZibInGameConfig, and sets the
 * row spacing and the times at which the challenge class changes. Both singletons outlive a single
 * test, so fixtures and test bodies destroy them around their work. RowChoice adds a track scene
 * to PatternStore, and the last test puts the shipped tables through the same loaders.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/table/DataGID.hpp"
#include "data/table/LoadData.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/resources/Resources.hpp"
#include <optional>
#include "run/track/PlatformDataLoader.hpp"
#include "run/track/TrackLoaders.hpp"
#include "run/track/ZibInGameConfig.hpp"
#include "TrackFixture.hpp"

using namespace engine;
using namespace zib;
using track_test::TrackScene;

namespace {

using Type = DynamicPlatform::PatternType;

// The store is shared by the whole test process, so it is destroyed on both sides of a test:
// before, to drop what an earlier test left, and after, so that nothing loaded here reaches the
// next. A derived fixture's constructor body runs after this one's and can load its tables into an
// empty store.
class PatternStore : public ::testing::Test {
protected:
    PatternStore() { PlatformDataLoader::DestroyInstance(); }
    ~PatternStore() override { PlatformDataLoader::DestroyInstance(); }
    // Looks the instance up at each call, since a kept reference would dangle after
    // DestroyInstance().
    PlatformDataLoader& store() { return PlatformDataLoader::Instance(); }
};

// One table per case: what it leaves in the store, as "key:name:rows" entries in key order.
TEST_F(PatternStore, ParserTable)
{
    struct Case {
        const char* what;
        const char* csv;
        std::vector<std::string> patterns;
    };
    // In "two of one name" both patterns share the key Easy and keep their table order, with 1 and
    // 2 rows, as the ",," line counts. An unnamed pattern is stored under the empty key but
    // carries a generated name, hence ":noname_1:1". An E with no rows before it stores nothing
    // and does not use up the name, so the JO row after it still goes to Normal.
    const Case cases[] = {
        {"named", "path0,path1,path2\nName,Easy,\nB,,Coin\nE,,\n", {"Easy:Easy:1"}},
        {"unnamed", "path0,path1,path2\nB,,Coin\nE,,\n", {":noname_1:1"}},
        {"blank rows are rows", "path0,path1,path2\nName,Hard,\n,,\nJO,,\n,,\nE,,\n", {"Hard:Hard:3"}},
        {"two of one name", "path0,path1,path2\nName,Easy,\nB,,\nE,,\nName,Easy,\nJO,JO,\n,,\nE,,\n",
         {"Easy:Easy:1", "Easy:Easy:2"}},
        {"E without rows keeps the name", "path0,path1,path2\nName,Normal,\nE,,\nJO,,\nE,,\n", {"Normal:Normal:1"}},
        {"rows after the last E dropped", "path0,path1,path2\nName,Start,\nJO,,\nE,,\nB,B,B\n", {"Start:Start:1"}},
        {"no E, no pattern", "path0,path1,path2\nName,Start,\nJO,,\n", {}},
        {"a one-cell line is no row", "path0,path1,path2\nName,Easy,\nlonely\nB,,\nE,,\n", {"Easy:Easy:1"}},
        {"counter per table", "path0,path1,path2\nB,,\nE,,\nJO,,\nE,,\n", {":noname_1:1", ":noname_2:1"}},
    };
    for (const Case& c : cases) {
        // SetData adds to what the store holds, so without this a case would also find the
        // patterns of the cases before it.
        store().Clear();
        ASSERT_TRUE(store().SetData(c.csv).ok()) << c.what;
        std::vector<std::string> got;
        for (const auto& [key, list] : store().patterns())
            for (const auto& p : list)
                got.push_back(key + ":" + p.name + ":" + std::to_string(p.rows.size()));
        EXPECT_EQ(got, c.patterns) << c.what;
    }
    // The counter restarts in the next table.
    store().Clear();
    // Two loads with no Clear between them: both patterns land under the empty key, so the count
    // is 2, and both are called noname_1. A generated name is therefore unique within its table,
    // not within the store.
    ASSERT_TRUE(store().SetData("path0,path1,path2\nB,,\nE,,\n").ok());
    ASSERT_TRUE(store().SetData("path0,path1,path2\nJO,,\nE,,\n").ok());
    ASSERT_EQ(store().CountPatterns(""), 2u);
    EXPECT_EQ(store().patterns().at("")[1].name, "noname_1");
    // Cells and line numbers (the header is line 1).
    const auto* rows = store().GetPattern("");
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_GE((*rows)[0].lineNo, 2);
}

TEST_F(PatternStore, MalformedTableAddsNothing)
{
    ASSERT_TRUE(store().SetData("path0,path1,path2\nName,Easy,\nJO,,\nE,,\n").ok());
    // "JO," has two cells under a three-column header and fails the whole table, whereas a line of
    // one cell is merely skipped. The failure must leave neither a part of Hard behind nor disturb
    // Easy from the earlier load.
    EXPECT_FALSE(store().SetData("path0,path1,path2\nName,Hard,\nJO,\nE,,\n").ok());
    EXPECT_EQ(store().CountPatterns("Hard"), 0u);
    EXPECT_EQ(store().CountPatterns("Easy"), 1u);
}

// A misspelt lane column emptied that lane of every pattern; lines the format cannot place were dropped
// without a word. Now the first is refused and the others are logged, each naming its line.
TEST_F(PatternStore, AMisspeltHeaderIsRefusedAndWhatNoPatternHoldsIsLogged)
{
    {
        LogCapture log;
        const TableResult r = store().SetData("path0,path1,path_2\nName,Easy,\nB,,Coin\nE,,\n");
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().message.find("no column \"path2\""), std::string::npos) << r.error().ToString();
        EXPECT_TRUE(store().patterns().empty());
    }
    struct Case {
        const char* what;
        const char* csv;
        const char* logged; // none: nothing to say
    };
    const Case cases[] = {
        {"a clean table", "path0,path1,path2\nName,Easy,\nB,,\n,,\nE,,\n", nullptr},
        {"a one-cell line", "path0,path1,path2\nName,Easy,\nlonely\nB,,\nE,,\n", "line 3 is no row"},
        {"an empty line", "path0,path1,path2\nName,Easy,\nB,,\n\nJO,,\nE,,\n", "line 4 is no row"},
        {"rows after the last E", "path0,path1,path2\nJO,,\nE,,\nB,,\n,,\n", "2 rows from line 4 follow the last"},
        {"no E at all", "path0,path1,path2\nName,Start,\nJO,,\n", "no pattern"},
    };
    for (const Case& c : cases) {
        store().Clear();
        // A fresh capture per case keeps the warnings of earlier cases out of the counts.
        LogCapture log;
        ASSERT_TRUE(store().SetData(c.csv).ok()) << c.what;
        // The total is checked as well as the text below, so a second warning about the same table
        // fails the case. Even a table without an E loads with ok(): it adds no pattern, and the
        // warning is the one sign of it.
        EXPECT_EQ(log.Count("Platform Data: ", LogLevel::Warning), c.logged ? 1 : 0) << c.what;
        if (c.logged) {
            EXPECT_EQ(log.Count(c.logged, LogLevel::Warning), 1) << c.what;
        }
    }
}

TEST_F(PatternStore, SameNameIsChosenEvenly)
{
    ASSERT_TRUE(store().SetData("path0,path1,path2\nName,Easy,\nA,,\nE,,\nName,Easy,\nB,,\nE,,\n").ok());
    SeededRandom source(7);
    Random rng(source);
    store().SetRandom(&rng);
    std::map<std::string, int> seen;
    for (int i = 0; i < 2000; ++i)
        ++seen[store().GetPattern("Easy")->front().path0];
    // Two patterns over 2000 draws give 1000 each, with a standard deviation of about 22, so the
    // margin of 120 is more than five deviations wide. The fixed seed makes the outcome repeat
    // from run to run.
    EXPECT_NEAR(seen["A"], 1000, 120);
    EXPECT_NEAR(seen["B"], 1000, 120);
    EXPECT_EQ(store().GetPattern("Missing"), nullptr);
    EXPECT_EQ(store().GetRandomNormalPattern(), nullptr);
    // rng is a local of this test, while the store lives on until the fixture's destructor, so the
    // pointer is withdrawn before rng goes away.
    store().SetRandom(nullptr);
}

// The stage table's loader empties the shared store before a pass loads again; the challenge table's adds.
TEST_F(PatternStore, LoadersAreRegisteredAndClearOnce)
{
    // The registry is shared between tests, so it is reset before use and again at the end.
    LoadData::ResetLoaderRegistry();
    RegisterTrackLoaders();
    std::map<int32_t, std::shared_ptr<DataLoader>> loaders;
    for (const auto& info : LoadData::BuildDataLoaderInfoList())
        if (info.m_eType == LoadData::DataType::INGAME)
            loaders[info.m_nGID] = info.m_objLoader;
    using Id = DataGID::InGameDataGID;
    auto stage = loaders[static_cast<int32_t>(Id::PLATFORM_DATA)];
    auto challenge = loaders[static_cast<int32_t>(Id::PLATFORM_CHALLENGE_DATA)];
    // operator[] inserts a null pointer for an id that is not in the map, so a loader that was not
    // registered fails here instead of crashing at the calls below.
    ASSERT_TRUE(stage && challenge && loaders[static_cast<int32_t>(Id::CONFING)]);
    ASSERT_TRUE(stage->SetData("path0,path1,path2\nName,stage_000,\n,,\nE,,\n").ok());
    ASSERT_TRUE(challenge->SetData("path0,path1,path2\nName,Start,\n,,\nE,,\n").ok());
    // Both loaders write to the same store, but their DataClear differs: the challenge loader's
    // leaves stage_000 alone, while the stage loader's also takes the challenge table's Start.
    // Clearing the stage loader after the challenge table has loaded would lose the challenge
    // patterns.
    challenge->DataClear();
    EXPECT_EQ(store().CountPatterns("stage_000"), 1u);
    stage->DataClear();
    EXPECT_TRUE(store().patterns().empty());
    LoadData::ResetLoaderRegistry();
}

TEST(TuningRow, FirstRowIsUsedAndChecked)
{
    ZibInGameConfig::DestroyInstance();
    // Both reads work before any row is loaded, giving a null row and a spacing of 0, so callers
    // have to allow for both.
    EXPECT_EQ(ZibInGameConfig::config(), nullptr);
    EXPECT_EQ(ZibInGameConfig::patternUnitSize(), 0.0f);
    const std::string header =
        "initSpeed,finalSpeed,speedIncreasePerDistance,patternUnitCountPerBus,rollingDuration,jumpHeight,"
        "climbHeight,shoesJumpHeight,pogoJumpHeight,jetpackJumpHeight,gravityScale,busShiftSpeed,busShiftTailSpeed,"
        "shiftingTime,easyPatternTime,normalPatternTime,hardPatternTime,specialJumpStartCoolTime,specialJumpCoolTime,"
        "specialJumpPercent,goldPocketTime,goldPocketCoin,goldPocketPercent,continueTime\n";
    // Varies four columns and fills the other twenty with fixed values in header order. The normal
    // and hard times are fixed at 60 and 90, which is why an easy time of 75 counts as out of
    // order below.
    auto row = [](const char* init, const char* final, const char* perBus, const char* easy) {
        return std::string(init) + "," + final + ",0.002," + perBus + ",0.75,2,5.2,5,8,9,48,2.5,1.5,1," + easy +
               ",60,90,30,30,0,8,110,0,5\n";
    };
    ZibInGameConfig& loader = ZibInGameConfig::Instance();
    // The second row is there to be ignored: the speed read back is 14 and not 10, and the spacing
    // is the one for 4 rows per bus.
    ASSERT_TRUE(loader.SetData(header + row("14", "28", "4", "30") + row("10", "20", "2", "30")).ok());
    ASSERT_NE(ZibInGameConfig::config(), nullptr);
    EXPECT_FLOAT_EQ(ZibInGameConfig::config()->initSpeed, 14.0f);
    EXPECT_FLOAT_EQ(ZibInGameConfig::patternUnitSize(), 2.625f);

    struct Bad {
        const char* what;
        std::string text;
    };
    const Bad bad[] = {
        {"no row", header},
        {"zero speed", header + row("0", "28", "4", "30")},
        {"final below initial", header + row("14", "10", "4", "30")},
        {"no rows per bus", header + row("14", "28", "0", "30")},
        {"times out of order", header + row("14", "28", "4", "75")},
        {"not a number", header + row("nan", "28", "4", "30")},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(loader.SetData(b.text).ok()) << b.what;
        // The row is read without a null check because a refused load must leave the last good one
        // in force.
        EXPECT_FLOAT_EQ(ZibInGameConfig::config()->initSpeed, 14.0f) << b.what << ": the good row stays";
    }
    loader.DataClear();
    // DataClear keeps the tuning row, unlike the stage loader's, which empties its store.
    // Destroying the instance is what removes it for the next test.
    EXPECT_NE(ZibInGameConfig::config(), nullptr);
    ZibInGameConfig::DestroyInstance();
}

namespace {

// A tuning table of one row, every column written from `r` by the row's own column list.
std::string TuningTable(const InGameConfigData& r)
{
    std::ostringstream header, row;
    // Nine significant digits bring a float back from text unchanged. With the stream's default of
    // six, the loader could be given a slightly different value from the one Problem() looks at.
    row.precision(9);
    const char* sep = "";
#define ZIB_TEST_COLUMN(type, name, def, lo, hi) \
    header << sep << #name;                      \
    row << sep << r.name;                        \
    sep = ",";
    // Expands the three statements once per column, so names and values are written in the same
    // order and a column added to the list appears in both lines without a change here.
    ZIB_IN_GAME_CONFIG_COLUMNS(ZIB_TEST_COLUMN)
#undef ZIB_TEST_COLUMN
    return header.str() + "\n" + row.str() + "\n";
}

} // namespace

// Start-up and --check-data had two sets of rules: start-up took negative shift speeds, times and gold-pocket
// values, a continue clock of 0 and a 500 % chance, and both took 1e30 rows per bus (a stage cleared with no
// input). One list of ranges now serves both: the loader refuses exactly the rows the check refuses.
TEST(TuningRow, LoadAndCheckRefuseTheSameRows)
{
    ZibInGameConfig::DestroyInstance();
    const InGameConfigData defaults;
    // The streamed text is evaluated just when the assertion fails, which is when Problem() holds
    // a value to dereference.
    ASSERT_FALSE(defaults.Problem()) << "the list's defaults make a row that drives a run: " << *defaults.Problem();
    struct Case {
        const char* what;
        void (*change)(InGameConfigData&);
        bool refused;
    };
    // Each refused case changes a single field of a row known to be accepted, so the refusal can
    // be put down to that field.
    const Case cases[] = {
        {"the defaults", [](InGameConfigData&) {}, false},
        {"the edges of the ranges", [](InGameConfigData& r) {
             // The ranges include their ends: a continueTime of 1 passes while 0 is refused below,
             // and 100 percent passes while 500 does not. A final speed equal to the initial one
             // is also accepted.
             r.specialJumpPercent = 100, r.continueTime = 1, r.patternUnitCountPerBus = 16, r.busShiftSpeed = 0;
             r.speedIncreasePerDistance = 0, r.initSpeed = r.finalSpeed = 28;
         }, false},
        {"negative bus shift speed", [](InGameConfigData& r) { r.busShiftSpeed = -2; }, true},
        {"negative tail speed", [](InGameConfigData& r) { r.busShiftTailSpeed = -1; }, true},
        {"negative shifting time", [](InGameConfigData& r) { r.shiftingTime = -1; }, true},
        {"negative difficulty times", [](InGameConfigData& r) { r.easyPatternTime = -30; }, true},
        {"negative special-jump wait", [](InGameConfigData& r) { r.specialJumpCoolTime = -5; }, true},
        {"negative first special-jump wait", [](InGameConfigData& r) { r.specialJumpStartCoolTime = -5; }, true},
        {"negative gold-pocket time", [](InGameConfigData& r) { r.goldPocketTime = -8; }, true},
        {"negative gold-pocket coins", [](InGameConfigData& r) { r.goldPocketCoin = -110; }, true},
        {"continue clock 0", [](InGameConfigData& r) { r.continueTime = 0; }, true},
        {"continue clock below 0", [](InGameConfigData& r) { r.continueTime = -5; }, true},
        {"special jump at 500 %", [](InGameConfigData& r) { r.specialJumpPercent = 500; }, true},
        {"1e30 rows per bus", [](InGameConfigData& r) { r.patternUnitCountPerBus = 1e30f; }, true},
        {"a speed no one can play", [](InGameConfigData& r) { r.finalSpeed = 1e30f; }, true},
        {"gravity of 1e30", [](InGameConfigData& r) { r.gravityScale = 1e30f; }, true},
        {"final below initial", [](InGameConfigData& r) { r.finalSpeed = 10; }, true},
    };
    ZibInGameConfig& loader = ZibInGameConfig::Instance();
    for (const Case& c : cases) {
        // A new copy each time, so that one case's change does not carry over into the next.
        InGameConfigData row = defaults;
        c.change(row);
        const TableResult loaded = loader.SetData(TuningTable(row));
        EXPECT_EQ(!loaded.ok(), c.refused) << c.what << (loaded.ok() ? "" : ": " + loaded.error().ToString());
        EXPECT_EQ(row.Problem().has_value(), c.refused) << c.what;
        // The reasons are compared when both sides refuse. If they disagree, the two checks above
        // have already failed, and there would be no error or no problem text to read.
        if (!loaded.ok() && row.Problem()) {
            EXPECT_NE(loaded.error().message.find(*row.Problem()), std::string::npos)
                << c.what << ": the loader gives the check's reason";
        }
    }
    ZibInGameConfig::DestroyInstance();
}

// Row choice and the piece queue need the track manager in a scene.
class RowChoice : public PatternStore {
protected:
    RowChoice()
    {
        const char* stageTable = "path0,path1,path2\nName,stage_007,\nTOP,,\nMID,,\nBOTTOM,,\nE,,\n";
        // Rows are handed out from the bottom up, so S1 is written above S0 to come out as S0, S1.
        // There is no Normal or Hard pattern, which makes those classes fall back to the unnamed
        // U0.
        const char* challengeTable =
            "path0,path1,path2\nName,Start,\nS1,,\nS0,,\nE,,\nName,VeryEasy,\nV0,,\nE,,\nName,Easy,\nE1,,\nE0,,\nE,,\n"
            "U0,,\nE,,\n";
        // EXPECT is used because the ASSERT macros contain a return statement that a constructor
        // does not allow.
        EXPECT_TRUE(store().SetData(stageTable).ok());
        EXPECT_TRUE(store().SetData(challengeTable).ok());
        s.track->Init(false);
    }
    // The first cell of each row taken, "-" for a blank row, until none comes or n rows.
    std::vector<std::string> Take(int n)
    {
        std::vector<std::string> got;
        // Stops at the first null row, so a result shorter than n means that the builder had
        // nothing more to give.
        for (int i = 0; i < n; ++i) {
            const PlatformDataLoader::Row* next = nullptr;
            const PlatformDataLoader::Row* row = s.builder->GetPlatformRowData(nullptr, false, next);
            if (!row)
                break;
            got.push_back(row->path0.empty() ? "-" : row->path0);
        }
        return got;
    }
    TrackScene s;
};

TEST_F(RowChoice, StagePatternOnceReversedThenTwoBlanks)
{
    // The id is padded to three digits, so 7 selects "stage_007". Twenty rows are asked for and
    // five come: the three of the pattern and two blanks. The stage is not queued a second time.
    s.track->current_stageID_ = 7;
    EXPECT_EQ(Take(20), (std::vector<std::string>{"BOTTOM", "MID", "TOP", "-", "-"}));
    EXPECT_TRUE(s.track->is_loaded_stage_);
    EXPECT_TRUE(Take(5).empty());

    // A missing stage: one blank row, then nothing; and the run refuses to start with a message.
    s.track->Init(false);
    // The Init above makes the track try to load a stage again; without it the builder would go on
    // giving nothing, as it just did for stage 7.
    s.track->current_stageID_ = 8;
    EXPECT_NE(s.track->RunStartProblem().find("stage_008"), std::string::npos);
    EXPECT_EQ(Take(5), (std::vector<std::string>{"-"}));
    s.track->current_stageID_ = 7;
    EXPECT_EQ(s.track->RunStartProblem(), "");
}

TEST_F(RowChoice, ChallengeStartsThenFollowsTheClass)
{
    s.track->is_challengeMode = true;
    EXPECT_EQ(Take(4), (std::vector<std::string>{"S0", "S1", "-", "-"}));
    EXPECT_EQ(s.track->m_PatternType, Type::VeryEasy);
    // The start pattern is used once. From here VeryEasy repeats until CheckPattern changes the
    // class, as the next V0 shows.
    EXPECT_EQ(Take(3), (std::vector<std::string>{"V0", "-", "-"}));
    // A class change cuts the pattern at the next row.
    EXPECT_EQ(Take(1), (std::vector<std::string>{"V0"}));
    // Just V0 of the current pattern has been taken, so its two blanks are still queued. At 45 the
    // class becomes Easy, and E0 comes next in place of those blanks.
    s.track->CheckPattern(45.0f);
    EXPECT_EQ(Take(2), (std::vector<std::string>{"E0", "E1"}));
    // No pattern of the class: an unnamed one.
    s.track->CheckPattern(95.0f);
    EXPECT_EQ(Take(3), (std::vector<std::string>{"U0", "-", "-"}));
    const PlatformDataLoader::Row* next = nullptr;
    ASSERT_NE(s.builder->GetPlatformRowData(nullptr, false, next), nullptr);
    // next shows the row that follows without taking it: here the first blank after U0.
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->path0, "");
}

TEST_F(RowChoice, DifficultyRampByTheRunClock)
{
    s.track->is_challengeMode = true;
    struct Step {
        float t;
        Type type;
    };
    // The steps come in pairs around the times 30, 60 and 90. A threshold belongs to the new
    // class: 29.9 is still Start and 30.0 is already Easy.
    const Step ramp[] = {{0.0f, Type::Start},   {29.9f, Type::Start},  {30.0f, Type::Easy},   {59.9f, Type::Easy},
                         {60.0f, Type::Normal}, {89.9f, Type::Normal}, {90.0f, Type::Hard}, {500.0f, Type::Hard}};
    for (const Step& step : ramp) {
        s.track->CheckPattern(step.t);
        EXPECT_EQ(s.track->m_PatternType, step.type) << "t " << step.t;
    }
    // Before the easy time the class after the start pattern stays.
    s.track->m_PatternType = Type::VeryEasy;
    s.track->CheckPattern(10.0f);
    EXPECT_EQ(s.track->m_PatternType, Type::VeryEasy);
    // Stage runs keep their class.
    s.track->is_challengeMode = false;
    // In a challenge run 95 would give Hard.
    s.track->CheckPattern(95.0f);
    EXPECT_EQ(s.track->m_PatternType, Type::VeryEasy);
}

TEST_F(RowChoice, PieceQueueStartThenThreeGroundsPerRefill)
{
    SeededRandom source(99);
    Random rng(source);
    // Set before Init so that whatever is drawn from there on comes from the seeded source.
    s.builder->SetRandom(&rng);
    s.builder->Init(false);
    EXPECT_EQ(s.builder->NextPlatformName(), "start");
    std::map<std::string, int> seen;
    for (int refill = 0; refill < 200; ++refill) {
        // A refill happens when a name is asked for and the queue is empty. It adds three and
        // hands out one, which leaves the two checked below.
        ASSERT_TRUE(s.builder->m_platformQueue.empty());
        seen[s.builder->NextPlatformName()]++;
        ASSERT_EQ(s.builder->m_platformQueue.size(), 2u) << "three pieces per refill";
        seen[s.builder->NextPlatformName()]++;
        seen[s.builder->NextPlatformName()]++;
    }
    // 200 refills of three make 600 pieces, so an even spread over three names is 200 each.
    EXPECT_EQ(seen.size(), 3u);
    for (const auto& [name, count] : seen)
        EXPECT_NEAR(count, 200, 60) << name;
    s.builder->AttatchEndPattern();
    EXPECT_EQ(s.builder->NextPlatformName(), "ground_end");
    s.builder->SetRandom(nullptr);
}

TEST_F(RowChoice, MissingTuningRowRefusesTheRun)
{
    ZibInGameConfig::SetConfigForTest(nullptr);
    ZibInGameConfig::DestroyInstance();
    // Stage 7 is in the store, so the missing tuning row is the one reason left for a refusal.
    s.track->current_stageID_ = 7;
    EXPECT_NE(s.track->RunStartProblem().find("CONFING"), std::string::npos);
    s.track->is_challengeMode = true;
    // Without a tuning row the ramp keeps its class instead of reading a missing row.
    s.track->CheckPattern(100.0f);
    // With the usual times, 100 would have moved the class to Hard.
    EXPECT_EQ(s.track->m_PatternType, Type::Start);
}

} // namespace

namespace {

// The shipped tables read through the loaders the catalogue uses: the tuning row is accepted, every stage
// has its pattern and the challenge has every class, so a run can start on each.
TEST_F(PatternStore, ShippedTablesCanDriveEveryRun)
{
    // The scene is built first because it brings a tuning row of its own, which the next two lines
    // remove so that the shipped one is tested.
    TrackScene s;
    ZibInGameConfig::SetConfigForTest(nullptr); // the shipped row, below
    ZibInGameConfig::DestroyInstance();
    auto text = [](const char* path) {
        // EXPECT reports a missing table with its path; ASSERT cannot be used in a lambda that
        // returns a value.
        std::optional<std::string> t = Resources::LoadText(path);
        EXPECT_TRUE(t.has_value()) << path;
        return t.value_or("");
    };
    ASSERT_TRUE(ZibInGameConfig::Instance().SetData(text("InGameData/1072829231")).ok());
    auto stage = PlatformDataLoader::MakeLoader(PlatformDataLoader::Table::Stage);
    auto challenge = PlatformDataLoader::MakeLoader(PlatformDataLoader::Table::Challenge);
    ASSERT_TRUE(stage->SetData(text("InGameData/0")).ok());
    ASSERT_TRUE(challenge->SetData(text("InGameData/930737728")).ok());
    // Unnamed patterns are only a fallback for a class without its own, so every class must have its own.
    for (const char* name : {"Start", "VeryEasy", "Easy", "Normal", "Hard"})
        EXPECT_GE(store().CountPatterns(name), 1u) << "challenge class \"" << name << "\"";

    // RunStartProblem looks at the current stage id, so each of the ids 0 to 29 is set in turn.
    // This part runs in stage mode, and the challenge is checked after it.
    for (int stageId = 0; stageId < 30; ++stageId) {
        s.track->current_stageID_ = stageId;
        EXPECT_EQ(s.track->RunStartProblem(), "") << "stage " << stageId;
    }
    s.track->is_challengeMode = true;
    EXPECT_EQ(s.track->RunStartProblem(), "");
    ZibInGameConfig::DestroyInstance();
}

} // namespace
