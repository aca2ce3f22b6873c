/*
 * Checks how settings are layered, parsed and restored. Load starts from nothing, reads the assets
 * file, then the user's file, then the environment, and each layer overrides the one before.
 * Nested JSON objects become dotted keys and values are kept as text, which the typed getters
 * parse on request, returning the caller's fallback when the text does not fit. Settings and
 * folders are shared by the whole process, so each test sets them up and clears them again.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Settings.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Gives each test an empty assets folder and data folder of its own. A folder left by an
// interrupted run is removed first, so old files can't be read.
class SettingsTest : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / StrCat("zibrun-settings-", static_cast<long>(getpid()));
    fs::path assets = root / "assets";
    fs::path data = root / "data";
    // Names set through Env, which TearDown unsets; earlier values are not saved.
    std::vector<std::string> envSet;

    void SetUp() override
    {
        fs::remove_all(root);
        fs::create_directories(assets);
        fs::create_directories(data);
        Paths::SetAssetsDir(assets);
        Paths::SetDataDir(data);
        Settings::Clear();
    }
    void TearDown() override
    {
        for (const std::string& name : envSet)
            unsetenv(name.c_str());
        Settings::Clear();
        Paths::SetAssetsDir({});
        Paths::SetDataDir({});
        // With an error code the removal reports failure without throwing, so a cleanup problem
        // does not fail the test.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Env(const std::string& name, const char* value)
    {
        setenv(name.c_str(), value, 1);
        envSet.push_back(name);
    }
    // The temporary stream is closed by the end of the statement, so the text is written out
    // before Load opens the file.
    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
};

} // namespace

TEST_F(SettingsTest, AssetsThenUserFileThenEnvironment)
{
    Write(assets / "settings.json", R"({
        "http": {"connect_timeout_ms": 5000, "host": "assets.example"},
        "game": {"debug": false, "speed": 1.5, "lanes": [1, 2, 3]},
        "shop-url": "https://assets.example/shop",
        "unset": null
    })");
    // Nested and dotted spellings name the same key: "game.speed" here replaces the speed inside
    // the "game" object above.
    Write(data / "settings.json", R"({"http": {"host": "user.example"}, "game.speed": 2.5})");
    Env("ZIBRUN_HTTP_HOST", "env.example");
    // Variable names are the key in capitals with dots and dashes turned to underscores, so this
    // one matches "shop-url".
    Env("ZIBRUN_SHOP_URL", "https://env.example/shop");
    // No file declares such a key, so the variable adds nothing.
    Env("ZIBRUN_NOT_DECLARED", "x");
    Settings::Set("set.before.load", "gone");

    ASSERT_TRUE(Settings::Load());
    EXPECT_EQ(Settings::Find("http.connect_timeout_ms"), "5000");
    EXPECT_EQ(Settings::Find("http.host"), "env.example");
    EXPECT_EQ(Settings::Find("game.debug"), "false");
    EXPECT_EQ(Settings::Find("game.speed"), "2.5");
    EXPECT_EQ(Settings::Find("game.lanes"), "[1,2,3]");
    EXPECT_EQ(Settings::Find("shop-url"), "https://env.example/shop");
    EXPECT_EQ(Settings::Find("unset"), std::nullopt);
    EXPECT_EQ(Settings::Find("set.before.load"), std::nullopt);
    // Three game keys, two http keys and shop-url. The null value, the undeclared variable and the
    // key set before loading do not count.
    EXPECT_EQ(Settings::All().size(), 6u);
}

TEST_F(SettingsTest, MissingFilesAreSkippedQuietly)
{
    LogCapture log;
    // A missing file is no failure, so true does not show that anything was read.
    EXPECT_TRUE(Settings::Load());
    EXPECT_TRUE(Settings::All().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsTest, ARejectedFileIsLoggedAndTheOthersStillCount)
{
    // Each text replaces the user's file in turn. The deeply nested ones must be refused before
    // recursion can exhaust the stack, and the 200 KB one shows that a size limit alone would not
    // stop that.
    const std::string bad[] = {
        "{\"http\": {\"host\": ",            // cut off
        "[\"an\", \"array\"]",               // not an object
        std::string(100, '[') + std::string(100, ']'), // nested past any real file
        "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}", // 200 KB, under the size cap
        "{\"a\": 1} trailing",
    };
    Write(assets / "settings.json", R"({"http": {"host": "assets.example"}})");
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        Write(data / "settings.json", text);
        LogCapture log;
        EXPECT_FALSE(Settings::Load());
        EXPECT_EQ(log.Count((data / "settings.json").string(), LogLevel::Error), 1);
        // The value from the assets file survives, so one bad layer does not undo the others.
        EXPECT_EQ(Settings::Find("http.host"), "assets.example");
    }
    // The file has to go first, as a folder of the same name can't be created over it.
    fs::remove(data / "settings.json");
    fs::create_directories(data / "settings.json"); // not a file either
    EXPECT_FALSE(Settings::Load());
}

TEST_F(SettingsTest, TypedGettersFallBackOnValuesOfAnotherType)
{
    struct Case {
        const char* text;
        std::optional<int64_t> asInt;
        std::optional<double> asDouble;
        std::optional<bool> asBool;
    };
    // An empty optional means the text does not parse as that type and the fallback is returned.
    // 9223372036854775808 is 2^63, one past the largest int64_t, yet exact as a double. Leading
    // spaces, trailing letters, "nan" and "inf" are refused, and words for booleans match in any
    // case shown here.
    const Case cases[] = {
        {"42", 42, 42.0, std::nullopt},
        {"-7", -7, -7.0, std::nullopt},
        {"1", 1, 1.0, true},
        {"0", 0, 0.0, false},
        {"2.5", std::nullopt, 2.5, std::nullopt},
        {"1e3", std::nullopt, 1000.0, std::nullopt},
        {"9223372036854775808", std::nullopt, 9223372036854775808.0, std::nullopt},
        {"12abc", std::nullopt, std::nullopt, std::nullopt},
        {" 5", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt, true},
        {"Yes", std::nullopt, std::nullopt, true},
        {"ON", std::nullopt, std::nullopt, true},
        {"off", std::nullopt, std::nullopt, false},
        {"no", std::nullopt, std::nullopt, false},
        {"maybe", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Settings::Set("v", c.text);
        LogCapture log;
        // The fallbacks -99 and -99.5 appear nowhere in the table, so they can't be mistaken for a
        // parsed value.
        EXPECT_EQ(Settings::GetInt("v", -99), c.asInt.value_or(-99));
        EXPECT_EQ(Settings::GetDouble("v", -99.5), c.asDouble.value_or(-99.5));
        // Asked with both fallbacks, because a single call could not tell a parsed true from a
        // returned one.
        EXPECT_EQ(Settings::GetBool("v", true), c.asBool.value_or(true));
        EXPECT_EQ(Settings::GetBool("v", false), c.asBool.value_or(false));
        // One warning is expected for each refused call, and the boolean getter is called twice.
        // "42" gives 0 + 0 + 2 = 2, and "maybe" gives 1 + 1 + 2 = 4.
        int failures = !c.asInt + !c.asDouble + 2 * !c.asBool;
        EXPECT_EQ(log.Count("setting v", LogLevel::Warning), failures);
        EXPECT_EQ(Settings::GetString("v"), c.text);
    }
    LogCapture log;
    EXPECT_EQ(Settings::GetInt("absent", 3), 3);
    EXPECT_EQ(Settings::GetString("absent", "dflt"), "dflt");
    EXPECT_TRUE(log.Lines().empty()); // an absent key is not a fault
}

TEST_F(SettingsTest, ScopedSettingRestoresWhatWasThere)
{
    Settings::Set("ads.enabled", "true");
    {
        ScopedSetting a("ads.enabled", "false");
        ScopedSetting b("ads.new", "1");
        EXPECT_FALSE(Settings::GetBool("ads.enabled"));
        {
            // Nested scopes on one key unwind from the inside out: 2 goes back to 1, and then the
            // key disappears.
            ScopedSetting inner("ads.new", "2");
            EXPECT_EQ(Settings::GetInt("ads.new"), 2);
        }
        EXPECT_EQ(Settings::GetInt("ads.new"), 1);
    }
    EXPECT_EQ(Settings::Find("ads.enabled"), "true");
    // A key that did not exist before is removed again, not left with an empty value.
    EXPECT_EQ(Settings::Find("ads.new"), std::nullopt);
}

TEST(SettingsShipped, TheAssetsFileIsAValidObject)
{
    Paths::SetAssetsDir(ZIB_DEFAULT_ASSET_DIR);
    // This folder is never created here, so no user file can mix with the shipped one.
    Paths::SetDataDir(fs::temp_directory_path() / StrCat("zibrun-settings-none-", static_cast<long>(getpid())));
    // Needed because Load also succeeds when the file is missing.
    ASSERT_TRUE(fs::exists(Paths::AssetsDir() / "settings.json"));
    EXPECT_TRUE(Settings::Load());
    Settings::Clear();
    Paths::SetAssetsDir({});
    Paths::SetDataDir({});
}
