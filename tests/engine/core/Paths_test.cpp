/*
 * Checks which file names are accepted, that relative paths can't leave the data folder, and in
 * what order the folders are chosen. An explicit override wins over the environment, which wins
 * over a default. Overrides and environment variables belong to the whole process, so the fixture
 * clears the former around each test and ScopedEnv restores the latter. Folder creation is tried
 * on real paths under the temporary directory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Sets or unsets environment variables for one test and puts them back.
class ScopedEnv {
public:
    // A null value unsets the variable. The old text is copied into a string first, because the
    // pointer from getenv may not survive the setenv that follows.
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

private:
    std::string m_name;
    // Empty means the variable was not set, which is not the same as set to an empty string; the
    // destructor restores each state as it was.
    std::optional<std::string> m_old;
};

// Clears both overrides before and after each test, so no folder chosen in one test leaks into the
// next.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Paths::SetDataDir({});
        Paths::SetAssetsDir({});
    }
    void TearDown() override
    {
        Paths::SetDataDir({});
        Paths::SetAssetsDir({});
    }
};

} // namespace

TEST(Paths, IsSafeFileName)
{
    struct Case {
        std::string name;
        bool safe;
    };
    // The length limit is 255 characters, tried on both sides. The name with a NUL inside is built
    // with an explicit length, since a plain literal would end at "a" and be accepted.
    const Case cases[] = {
        {"slot1.json", true},
        {"A-b_c.9", true},
        {".hidden", true},
        {"...", true},
        {std::string(255, 'a'), true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"/etc", false},
        {"a\\b", false},
        {"a b", false},
        {"caf\xc3\xa9", false},
        {std::string("a\0b", 3), false},
        {"name:1", false},
        {std::string(256, 'a'), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Paths::IsSafeFileName(c.name), c.safe) << '"' << c.name << '"';
}

TEST_F(PathsTest, InDataDirStaysInside)
{
    Paths::SetDataDir("/data/zib");
    EXPECT_EQ(Paths::InDataDir("snapshots/slot1.bin"), fs::path("/data/zib/snapshots/slot1.bin"));
    EXPECT_EQ(Paths::InDataDir("./a"), fs::path("/data/zib/./a"));
    EXPECT_EQ(Paths::InDataDir("..name"), fs::path("/data/zib/..name"));
    // Any ".." component is refused, even in "a/../b", which would resolve to a place inside.
    // Above, "..name" passes because it only begins with dots.
    for (const char* out : {"../x", "a/../../x", "a/../b", "a/..", "..", "/etc/passwd", "//x"})
        EXPECT_EQ(Paths::InDataDir(out), std::nullopt) << out;
}

TEST_F(PathsTest, DataDirFollowsOverrideThenXdgThenHome)
{
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        // With the override empty, DataDir has to consult the environment; an override left from
        // an earlier step would hide the variable under test.
        Paths::SetDataDir({});
        EXPECT_EQ(Paths::DataDir(), fs::path("/xdg/data/zibrun"));
        Paths::SetDataDir("/from/command/line");
        EXPECT_EQ(Paths::DataDir(), fs::path("/from/command/line"));
    }
    // An empty or relative XDG_DATA_HOME counts as unset, so the HOME default applies.
    for (const char* ignored : {"", "relative/data"}) {
        ScopedEnv xdg("XDG_DATA_HOME", ignored);
        Paths::SetDataDir({});
        EXPECT_EQ(Paths::DataDir(), fs::path("/home/player/.local/share/zibrun")) << ignored;
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    Paths::SetDataDir({});
    EXPECT_EQ(Paths::DataDir(), fs::path("/home/player/.local/share/zibrun"));
}

TEST_F(PathsTest, AssetsDirFollowsOverrideThenEnvironmentThenTheBuild)
{
    {
        ScopedEnv env("ZIBRUN_ASSETS_DIR", "/env/assets");
        Paths::SetAssetsDir({});
        EXPECT_EQ(Paths::AssetsDir(), fs::path("/env/assets"));
        Paths::SetAssetsDir("/override/assets");
        EXPECT_EQ(Paths::AssetsDir(), fs::path("/override/assets"));
    }
    // Test programs have no assets/ beside them, so the source tree's folder is used.
    ScopedEnv env("ZIBRUN_ASSETS_DIR", nullptr);
    Paths::SetAssetsDir({});
    EXPECT_EQ(Paths::AssetsDir(), fs::path(ZIB_DEFAULT_ASSET_DIR));
}

TEST_F(PathsTest, EnsureDataDirCreatesTheFolderOrSaysWhyNot)
{
    // The process id keeps test programs running at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / StrCat("zibrun-paths-", static_cast<long>(getpid()));
    fs::remove_all(root);
    Paths::SetDataDir(root / "a" / "b");
    EXPECT_TRUE(Paths::EnsureDataDir());
    EXPECT_TRUE(fs::is_directory(root / "a" / "b"));

    // A regular file where a parent folder is needed makes creation fail whatever the user's
    // permissions. The temporary stream closes at the end of the statement.
    std::ofstream(root / "file") << "x";
    Paths::SetDataDir(root / "file" / "sub");
    LogCapture log;
    EXPECT_FALSE(Paths::EnsureDataDir());
    EXPECT_EQ(log.Count("data folder", LogLevel::Error), 1);
    fs::remove_all(root);
}
