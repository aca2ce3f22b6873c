/*
 * Runs whole LoadData passes with a recording loader in place of each real one, and checks which
 * tables were set or cleared, in what order and from which source. The fixture writes a small
 * shipped table for each catalogue entry, with the entry's id in the first header cell, and
 * registers factories that number the loaders they make. RunPass steps the application until the
 * pass reports success or failure, and the tests then read the shared log. With a fake downloader
 * installed, the same log shows whether a table came from the spreadsheet or from the shipped
 * copy.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/DataTestSupport.hpp"
#include "data/table/LoadData.hpp"
#include "data/prefs/SharedData.hpp"
#include "data/table/TableDownloader.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"

using namespace zib;
using DataType = LoadData::DataType;

namespace {

// Records what the pass does with it; refuses a table that says REJECT.
class SpyLoader final : public DataLoader {
public:
    // Keeps a reference to the log, which must outlive the loader. The serial tells apart two
    // loaders that share a name.
    SpyLoader(std::vector<std::string>& log, std::string name, int serial)
        : m_log(log), m_name(std::move(name)), m_serial(serial)
    {
    }
    TableResult SetData(std::string_view strCSV) override
    {
        // Logged before the refusal, so a rejected table leaves a line too. Only the table's
        // header is kept, as in "set ITEM #3 Col2002607933,B".
        m_log.push_back(engine::StrCat("set ", m_name, " #", m_serial, " ", strCSV.substr(0, strCSV.find('\n'))));
        if (strCSV.find("REJECT") != std::string_view::npos)
            return TableResult::Fail(2, 3, "the spy refuses this table");
        return TableResult::Ok();
    }
    void DataClear() override { m_log.push_back(engine::StrCat("clear ", m_name, " #", m_serial)); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
    int m_serial;
};

// Answers every GET on the next frame, from a table of replies by table id.
class FakeDownloader final : public TableDownloader {
public:
    std::map<int32_t, std::pair<bool, std::string>> replies; // gid -> (ok, body); missing: failure
    std::vector<std::string> urls;
    void Get(const std::string& url, ON_DONE done) override
    {
        urls.push_back(url);
        // Reads the table id from behind the last '=', which works because gid is the last
        // parameter of the URL.
        int32_t gid = std::stoi(url.substr(url.rfind('=') + 1));
        auto it = replies.find(gid);
        std::pair<bool, std::string> reply = it == replies.end() ? std::make_pair(false, std::string()) : it->second;
        // The callback and the reply are captured by value, since the locals are gone by the time
        // the posted call runs.
        Application::Current()->Post([done, reply] { done(reply.first, reply.second); });
    }
};

class CatalogueTest : public ::testing::Test {
protected:
    CatalogueTest()
    {
        assets.Write("buildinfo", "test build");
        GameObject* global = GameObject::Create("Global");
        shared = global->AddComponent<SharedData>();
        loadData = global->AddComponent<LoadData>();
        for (const auto& info : LoadData::BuildDataLoaderInfoList()) {
            assets.Write(LoadData::ResourcePath(info), engine::StrCat("Col", info.m_nGID, ",B\n1,2"));
            // The factory runs long after this loop has ended, so it captures its own copy of the
            // name.
            const std::string name(info.m_name);
            LoadData::RegisterLoader(info.m_eType, info.m_nGID, [this, name] {
                return std::make_shared<SpyLoader>(log, name, ++serial);
            });
        }
    }
    ~CatalogueTest() override
    {
        // The registry and the downloader live outside the fixture, and the registered factories
        // capture this; left in place, they would refer to a destroyed fixture.
        LoadData::ResetLoaderRegistry();
        TableDownloader::Install(nullptr);
    }

    // Runs one pass to its end; returns the failure message, or "" when it finished.
    std::string RunPass(int frames = 200)
    {
        // The outcome is reset for each pass but the log is not, so a test that runs two passes
        // clears it in between. An empty result also comes back when the frames run out, which is
        // why tests check finished as well.
        finished = 0;
        failure.clear();
        loadData->StartLoadData([this] { ++finished; }, [this](const std::string& m) { failure = m; });
        for (int i = 0; i < frames && finished == 0 && failure.empty(); ++i)
            app.Step();
        return failure;
    }
    // The spreadsheet switch on, over a fake downloader.
    std::shared_ptr<FakeDownloader> UseSpreadsheet(const std::string& gameKey)
    {
        auto downloader = std::make_shared<FakeDownloader>();
        TableDownloader::Install(downloader);
        loadData->i_bLoadFromGoogleDrive = true;
        loadData->i_strKey_GameData = gameKey;
        loadData->i_strKey_StringData = "strings";
        loadData->i_strKey_InGameData = "ingame";
        return downloader;
    }
    std::vector<std::string> Names(std::string_view verb) const
    {
        std::vector<std::string> names;
        // In "set ITEM #3" the name starts behind the verb and one space, at 4, and " #" is found
        // at 8, so its length is 8 - 3 - 1 = 4.
        for (const std::string& line : log)
            if (line.rfind(verb, 0) == 0)
                names.push_back(line.substr(verb.size() + 1, line.find(" #") - verb.size() - 1));
        return names;
    }

    Application app;
    zibtest::TempAssets assets;
    SharedData* shared = nullptr;
    LoadData* loadData = nullptr;
    std::vector<std::string> log;
    int serial = 0;
    int finished = 0;
    std::string failure;
};

// The 32 entries in load order. MISSION, ACHIEVEMENT, PRODUCT and ITEM each occur twice as
// separate entries, so a name alone does not identify a table.
const std::vector<std::string> kOrder = {
    "ETC_CONFIG", "CHARACTER", "ITEM", "COSTUME", "DAILY_MISSION", "DAILY_MISSION_REWARD", "MISSIONSET", "MISSION",
    "ACHIEVEMENT", "WEEKLY_EVENT", "PRODUCT", "INSTANT_ITEM_DURATION", "VEHICLE", "MYSTERY_BOX", "SUPER_MYSTERY_BOX",
    "EARN_COIN", "TOY", "STAGE", "CHARACTER_NAME", "COSTUME_NAME", "TOY_NAME", "UI", "MISSION", "ACHIEVEMENT",
    "PRODUCT", "ITEM", "COUNTRY", "VEHICLE_NAME", "PLATFORM_DATA", "PLATFORM_CHALLENGE_DATA", "PATTERNITEM_DATA",
    "CONFING"};

} // namespace

TEST_F(CatalogueTest, TheFirstPassLoadsEveryTableInOrderWithoutClearing)
{
    EXPECT_EQ(RunPass(), "");
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Names("set"), kOrder);
    EXPECT_TRUE(Names("clear").empty());
    EXPECT_EQ(log.front(), "set ETC_CONFIG #1 Col1683585220,B");
    // Index 28 holds the 29th loader made, which fits a pass that creates one loader per entry, in
    // order.
    EXPECT_EQ(log.at(28), "set PLATFORM_DATA #29 Col0,B") << "InGameData/0";
}

TEST_F(CatalogueTest, ARestartPassClearsEachLoaderJustBeforeItsTable)
{
    shared->isRestart = true;
    EXPECT_EQ(RunPass(), "");
    // 32 tables with two lines each, a clear and a set.
    ASSERT_EQ(log.size(), 64u);
    for (size_t i = 0; i < log.size(); i += 2) {
        // The same (new) loader: cleared, then filled.
        const std::string tag = log[i].substr(6);
        EXPECT_EQ(log[i].rfind("clear ", 0), 0u) << log[i];
        // The tag is the line without its six characters "clear ", for example "ETC_CONFIG #1".
        // The space added after it keeps #1 from matching #10.
        EXPECT_EQ(log[i + 1].rfind("set " + tag + " ", 0), 0u) << log[i + 1];
    }
}

TEST_F(CatalogueTest, AnEntryWithoutALoaderIsSkipped)
{
    // Registering a null factory takes this entry's loader away; the other 31 still load and the
    // pass finishes.
    LoadData::RegisterLoader(DataType::GAME, 502841161, nullptr); // DAILY_MISSION
    LogCapture capture;
    EXPECT_EQ(RunPass(), "");
    EXPECT_EQ(Names("set").size(), 31u);
    EXPECT_TRUE(capture.Contains("no loader for GameData/502841161 (DAILY_MISSION) yet"));
}

// A missing or rejected shipped table used to let the pass end as if loaded.
TEST_F(CatalogueTest, AMissingOrRejectedShippedTableStopsStartUpNamingIt)
{
    assets.Remove("GameData/1786411910");
    EXPECT_EQ(RunPass(), "table GameData/1786411910 (COSTUME): the shipped table is missing");
    EXPECT_EQ(finished, 0);
    // COSTUME is fourth in the order, so three tables were set before the pass stopped, and none
    // after it.
    EXPECT_EQ(Names("set"), (std::vector<std::string>{"ETC_CONFIG", "CHARACTER", "ITEM"}));

    log.clear();
    assets.Write("GameData/1786411910", "A,B\nREJECT,1");
    // The line and column are the ones the spy puts in its refusal, carried through into the
    // message.
    EXPECT_EQ(RunPass(), "table GameData/1786411910 (COSTUME): line 2, column 3: the spy refuses this table");
    EXPECT_EQ(finished, 0);
}

TEST_F(CatalogueTest, SpreadsheetFailuresFallBackToTheShippedTables)
{
    ScopedSetting host("data.spreadsheet_host", "https://sheets.example");
    std::shared_ptr<FakeDownloader> downloader = UseSpreadsheet("game&key");
    // A good download, an error page and a download the loader refuses.
    // Id 0 names three tables (CHARACTER, CHARACTER_NAME, PLATFORM_DATA); all take it.
    downloader->replies[0] = {true, "Col0,B,Extra\nfrom,the,sheet"};
    downloader->replies[2002607933] = {true, "<html>Sign in</html>"};              // ITEM
    downloader->replies[1786411910] = {true, "Col1786411910,B\nREJECT,1"};          // COSTUME

    LogCapture capture;
    EXPECT_EQ(RunPass(), "");
    EXPECT_EQ(finished, 1);
    ASSERT_EQ(downloader->urls.size(), 32u);
    // The '&' in the key is sent as %26, since a bare one would end the key parameter early.
    EXPECT_EQ(downloader->urls[0],
              "https://sheets.example/spreadsheet/pub?key=game%26key&single=true&output=csv&gid=1683585220");
    // Of the 32 requests, three ask for id 0 and succeed, while ITEM and COSTUME do arrive and are
    // turned down afterwards. That leaves 27 failed downloads.
    EXPECT_EQ(capture.Count("fail to load csv file from google drive : ", LogLevel::Error), 27);
    EXPECT_TRUE(capture.Contains("fail to load csv file from google drive : game&key, 1683585220"));
    EXPECT_TRUE(capture.Contains("download of GameData/2002607933 (ITEM) is not that table"));
    EXPECT_TRUE(capture.Contains("download of GameData/1786411910 (COSTUME) was rejected"));

    std::vector<std::string> sets;
    for (const std::string& line : log)
        for (const char* name : {"set CHARACTER #", "set ITEM #", "set COSTUME #"})
            if (line.rfind(name, 0) == 0)
                sets.push_back(line.substr(line.find('#')));
    // The good download; the error page never reached its loader; the
    // rejected download, then the shipped copy into the same loader.
    EXPECT_EQ(sets, (std::vector<std::string>{"#2 Col0,B,Extra", "#3 Col2002607933,B", "#4 Col1786411910,B",
                                              "#4 Col1786411910,B", "#26 Col2030112969,B"}));
}

TEST_F(CatalogueTest, AByteOrderMarkIsDroppedAndADownloadWithoutRowsIsRefused)
{
    ScopedSetting host("data.spreadsheet_host", "https://sheets.example");
    std::shared_ptr<FakeDownloader> downloader = UseSpreadsheet("game");
    // The mark is a literal of its own because the C of "Col" is a hex digit and would be read as
    // part of the last escape.
    downloader->replies[1683585220] = {true, "\xEF\xBB\xBF" "Col1683585220,B,Extra\nfrom,the,sheet"}; // ETC_CONFIG
    downloader->replies[2002607933] = {true, "Col2002607933,B,Extra\r\n\r\n"}; // ITEM: the header alone
    downloader->replies[1786411910] = {true, "\xEF\xBB\xBF" "Col1786411910,B,Extra"}; // COSTUME: both

    LogCapture capture;
    EXPECT_EQ(RunPass(), "");
    std::vector<std::string> sets;
    // The serials in the prefixes leave out the second ITEM entry, which is loader #26.
    for (const std::string& line : log)
        for (const char* name : {"set ETC_CONFIG #1 ", "set ITEM #3 ", "set COSTUME #4 "}) // the game tables
            if (line.rfind(name, 0) == 0)
                sets.push_back(line.substr(4));
    EXPECT_EQ(sets, (std::vector<std::string>{"ETC_CONFIG #1 Col1683585220,B,Extra", "ITEM #3 Col2002607933,B",
                                              "COSTUME #4 Col1786411910,B"}))
        << "the marked download reaches its loader without the mark; the empty ones leave the shipped tables";
    EXPECT_TRUE(capture.Contains("download of GameData/2002607933 (ITEM) has no rows"));
    EXPECT_TRUE(capture.Contains("download of GameData/1786411910 (COSTUME) has no rows"));
    // A mark left in front of the header would keep the first cell from matching the shipped
    // table's.
    EXPECT_FALSE(capture.Contains("ETC_CONFIG) is not that table"));
}
