/*
 * Checks how a resource path without an extension becomes a file's text, and which paths are
 * refused. The fixture builds a small assets tree under the temporary folder and points the global
 * assets setting at it, so lookups go through that setting and teardown must clear it again. One
 * file lies beside the assets folder, so that a lookup that escapes would find something real.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/resources/Resources.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / StrCat("zibrun-resources-", static_cast<long>(getpid()));
    // Built from root, so it must stay declared after it.
    fs::path assets = root / "assets";

    void SetUp() override
    {
        fs::remove_all(root);
        fs::create_directories(assets / "GameData");
        Write(assets / "GameData" / "100.csv", "\xEF\xBB\xBFid,name\n1,coin\n");
        Write(assets / "buildinfo.txt", "build 7");
        Write(assets / "both.csv", "csv");
        Write(assets / "both.txt", "txt");
        Write(assets / "config.json", "{}");
        Write(assets / "notes.md", "as given");
        Write(assets / "only-bom.txt", "\xEF\xBB\xBF");
        Write(assets / "inner-bom.txt", "a\xEF\xBB\xBF");
        Write(root / "secret.txt", "outside");
        Paths::SetAssetsDir(assets);
    }
    void TearDown() override
    {
        Paths::SetAssetsDir({});
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
};

} // namespace

TEST_F(ResourcesTest, TriesTheTextExtensionsInOrderThenThePathAsGiven)
{
    struct Case {
        const char* path;
        const char* text;
    };
    const Case cases[] = {
        {"GameData/100", "id,name\n1,coin\n"}, // BOM stripped
        {"buildinfo", "build 7"},
        {"both", "csv"},
        {"config", "{}"},
        {"notes.md", "as given"},
        {"buildinfo.txt", "build 7"},
        {"only-bom", ""},
        {"inner-bom", "a\xEF\xBB\xBF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resources::LoadText(c.path), c.text) << c.path;
}

TEST_F(ResourcesTest, MissingOrOutsidePathsGiveNone)
{
    LogCapture log;
    // The last path leads back to an existing file inside the assets folder and still gives none.
    for (const char* path : {"missing", "GameData", "", "../secret", "GameData/../../secret", "GameData/../buildinfo"})
        EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
    EXPECT_EQ(Resources::LoadText((root / "secret").string()), std::nullopt);
    // Seven lookups fail but five warn: a refused path is told apart from one that just has no
    // file.
    EXPECT_EQ(log.Count("not inside the assets folder", LogLevel::Warning), 5);
}
