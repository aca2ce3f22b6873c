/*
 * Exercises Sprite::Load against a throwaway assets folder: lookup by path, refusals, the cache,
 * borders read from a JSON file beside the picture, and the size limit taken from a PNG header.
 * The fixture writes good and broken files under a temporary root, points Paths at its assets
 * folder and empties the sprite cache. The assets folder setting and the cache are shared by the
 * whole process, so tests clear the cache before they load a changed file again. The last test
 * works without the fixture: it walks the shipped assets and then puts the previous folder back.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/ui/Sprite.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class SpriteTest : public ::testing::Test {
protected:
    // The process id in the name keeps test processes that run side by side out of each other's
    // files.
    fs::path root = fs::temp_directory_path() / StrCat("zibrun-sprites-", static_cast<long>(getpid()));
    // Built from root, so it has to be declared after it: members are initialised in declaration
    // order.
    fs::path assets = root / "assets";

    void SetUp() override
    {
        // A killed run leaves its folder behind, and process ids are reused, so old files may
        // still be here.
        fs::remove_all(root);
        fs::create_directories(assets / "Sprite" / "ItemIcon");
        WritePng(assets / "Sprite" / "ItemIcon" / "COIN.png", 64, 48);
        WritePng(assets / "Sprite" / "wide.png", 300, 20);
        // A valid picture one level above the assets folder, so "../outside" is refused for where
        // it lies and not because nothing is there.
        WritePng(root / "outside.png", 8, 8);
        std::ofstream(assets / "Sprite" / "fake.png") << "not a picture";
        std::ofstream(assets / "Sprite" / "empty.png");
        Paths::SetAssetsDir(assets);
        // Both border tests load "Sprite/Panel"; a sprite kept from one would hide the files
        // written by the other.
        Sprite::ClearCache();
    }
    void TearDown() override
    {
        Sprite::ClearCache();
        Paths::SetAssetsDir({});
        std::error_code ec;
        // The error_code overload reports a failed removal instead of throwing out of TearDown.
        fs::remove_all(root, ec);
    }
    // Writes an RGBA picture with all bytes set to 200; a row takes w * 4 bytes, so 64x48 needs
    // 12288. A failed ASSERT leaves just this helper, and the caller runs on.
    static void WritePng(const fs::path& file, int w, int h)
    {
        std::vector<unsigned char> pixels(static_cast<size_t>(w * h * 4), 200);
        ASSERT_NE(stbi_write_png(file.c_str(), w, h, 4, pixels.data(), w * 4), 0);
    }
};

} // namespace

TEST_F(SpriteTest, LoadsNameAndSizeByPath)
{
    Sprite coin = Sprite::Load("Sprite/ItemIcon/COIN");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin.name(), "COIN");
    EXPECT_EQ(coin.path(), "Sprite/ItemIcon/COIN");
    EXPECT_EQ(coin.width(), 64);
    EXPECT_EQ(coin.height(), 48);
    Sprite withExtension = Sprite::Load("Sprite/wide.png");
    ASSERT_TRUE(withExtension);
    EXPECT_EQ(withExtension.name(), "wide");
    EXPECT_EQ(withExtension.size(), Vector2(300, 20));
}

TEST_F(SpriteTest, MissingDamagedOrOutsideGivesNone)
{
    LogCapture log;
    // In order: no such file, text under a PNG name, a file of no bytes, a real picture outside
    // the folder, an absolute path and an empty path.
    const char* paths[] = {"Sprite/ItemIcon/NOPE", "Sprite/fake", "Sprite/empty", "../outside", "/etc/passwd", ""};
    for (const char* p : paths) {
        Sprite s = Sprite::Load(p);
        EXPECT_FALSE(s) << p;
        // A sprite that failed to load can still be asked for its name and size.
        EXPECT_EQ(s.name(), "");
        EXPECT_EQ(s.width(), 0);
    }
    EXPECT_TRUE(log.Contains("\"Sprite/fake\" is not a usable PNG"));
    EXPECT_TRUE(log.Contains("\"../outside\" is not inside the assets folder"));
    EXPECT_EQ(Sprite::CachedCount(), 0u) << "failures are not kept";
}

TEST_F(SpriteTest, TheCacheHandsOutTheSameSpriteAndStaysSmall)
{
    Sprite a = Sprite::Load("Sprite/ItemIcon/COIN");
    Sprite b = Sprite::Load("Sprite/ItemIcon/COIN");
    EXPECT_EQ(a, b);
    EXPECT_EQ(Sprite::CachedCount(), 1u);
    // With COIN loaded first, kCacheCapacity + 11 different paths go through the cache, so the
    // count can hold at the capacity only if entries are dropped.
    for (size_t i = 0; i < Sprite::kCacheCapacity + 10; ++i) {
        fs::path file = assets / "Sprite" / StrCat("icon", i, ".png");
        fs::copy_file(assets / "Sprite" / "wide.png", file);
        EXPECT_TRUE(Sprite::Load(StrCat("Sprite/icon", i)));
    }
    EXPECT_EQ(Sprite::CachedCount(), Sprite::kCacheCapacity);
    EXPECT_EQ(a.width(), 64) << "a sprite outlives its cache entry";
}

TEST_F(SpriteTest, AFrameReadsTheBordersDeclaredBesideIt)
{
    WritePng(assets / "Sprite" / "Panel.png", 96, 104);
    // The four sides all differ, so a mix-up of two sides fails the test, and 36.5 shows that
    // fractions are kept.
    std::ofstream(assets / "Sprite" / "Panel.border.json") << R"({"left": 36, "bottom": 44, "right": 30, "top": 36.5})";
    // Both spellings must lead to the same Panel.border.json. Clearing the cache makes the second
    // one read from disk too.
    for (const char* path : {"Sprite/Panel", "Sprite/Panel.png"}) {
        Sprite::ClearCache();
        Sprite panel = Sprite::Load(path);
        ASSERT_TRUE(panel) << path;
        EXPECT_EQ(panel.border().left, 36.0f);
        EXPECT_EQ(panel.border().bottom, 44.0f);
        EXPECT_EQ(panel.border().right, 30.0f);
        EXPECT_EQ(panel.border().top, 36.5f);
    }
    Sprite plain = Sprite::Load("Sprite/ItemIcon/COIN");
    EXPECT_EQ(plain.border().left + plain.border().bottom + plain.border().right + plain.border().top, 0.0f);
    // A border given in code still wins over the file's.
    EXPECT_EQ(Sprite::Load("Sprite/Panel").WithBorder({8, 8, 8, 8}).border().left, 8.0f);
}

TEST_F(SpriteTest, ABorderFileThatCannotBeTrustedIsRefusedAndThePictureStillLoads)
{
    WritePng(assets / "Sprite" / "Panel.png", 96, 104);
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // 400 bytes in all, well under the 1024 byte cap, so the depth is what gets it refused.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    // The size cap case is valid JSON padded with spaces, so its length is the sole fault. The
    // borders that do not fit fail as sums: 60 + 40 = 100 is over the width of 96, and 70 + 36 =
    // 106 is over the height of 104.
    const Case cases[] = {
        {"not json", "left=36", "is not valid JSON"},
        {"an array", "[36, 44, 36, 36]", "not an object"},
        {"nested deep", deep, "nests deeper"},
        {"over the size cap", R"({"left": 1, "bottom": 1, "right": 1, "top": 1})" + std::string(2000, ' '), "over 1024 bytes"},
        {"a key missing", R"({"left": 36, "bottom": 44, "right": 36})", "no \"top\""},
        {"an unknown key", R"({"left": 36, "bottom": 44, "right": 36, "top": 36, "middle": 1})", "unknown key \"middle\""},
        {"a text", R"({"left": "36", "bottom": 44, "right": 36, "top": 36})", "\"left\" is not a number"},
        {"a flag", R"({"left": true, "bottom": 44, "right": 36, "top": 36})", "\"left\" is not a number"},
        {"negative", R"({"left": 36, "bottom": -4, "right": 36, "top": 36})", "\"bottom\" is outside"},
        {"overflowing", R"({"left": 36, "bottom": 44, "right": 1e999, "top": 36})", ""},
        {"wider than the picture", R"({"left": 60, "bottom": 44, "right": 40, "top": 36})", "do not fit the picture of 96x104"},
        {"taller than the picture", R"({"left": 36, "bottom": 70, "right": 36, "top": 36})", "do not fit"},
        {"empty", "", "is not valid JSON"},
    };
    for (const Case& c : cases) {
        std::ofstream(assets / "Sprite" / "Panel.border.json", std::ios::trunc) << c.text;
        // The path is the same in each round; without this the sprite of the round before would
        // come back and the new border file would go unread.
        Sprite::ClearCache();
        // Created anew per case, so the count of one below cannot include a warning from an
        // earlier case.
        LogCapture log;
        Sprite panel = Sprite::Load("Sprite/Panel");
        ASSERT_TRUE(panel) << c.name;
        EXPECT_EQ(panel.width(), 96) << c.name;
        const Sprite::Border& b = panel.border();
        EXPECT_EQ(b.left + b.bottom + b.right + b.top, 0.0f) << c.name;
        EXPECT_EQ(log.Count("\"Sprite/Panel\": its border file is refused", LogLevel::Warning), 1) << c.name;
        EXPECT_TRUE(log.Contains(c.reason)) << c.name;
    }

    // Something other than a file in its place is not opened at all (a pipe would block).
    fs::remove(assets / "Sprite" / "Panel.border.json");
    fs::create_directories(assets / "Sprite" / "Panel.border.json");
    Sprite::ClearCache();
    LogCapture log;
    EXPECT_TRUE(Sprite::Load("Sprite/Panel"));
    EXPECT_TRUE(log.Contains("not a regular file"));
}

TEST_F(SpriteTest, APictureTooLargeToDrawIsRefusedFromItsHeader)
{
    // Headers alone: 4096 is the largest texture the renderer makes.
    auto header = [](uint32_t w, uint32_t h) {
        std::vector<unsigned char> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        // Appends width, then height, highest byte first: 4097 becomes 0, 0, 16, 1.
        for (uint32_t v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8)
                b.push_back(static_cast<unsigned char>(v >> shift));
        for (unsigned char c : {8, 6, 0, 0, 0, 0, 0, 0, 0})
            b.push_back(c);
        return b;
    };
    // 4096 sits on the limit and must pass, 4097 is the first size over it. Tall breaks the limit
    // by its height alone, and the product of Huge's sides does not fit in 32 bits.
    const std::pair<const char*, std::pair<uint32_t, uint32_t>> sizes[] = {
        {"Largest", {4096, 16}}, {"Wide", {4097, 16}}, {"Tall", {16, 5000}}, {"Huge", {0x7fffffff, 0x7fffffff}}};
    for (const auto& [name, size] : sizes) {
        const auto bytes = header(size.first, size.second);
        std::ofstream(assets / "Sprite" / StrCat(name, ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The file holds no pixel data, so this succeeds only if loading does not decode the pixels.
    EXPECT_TRUE(Sprite::Load("Sprite/Largest"));
    LogCapture log;
    for (const char* name : {"Sprite/Wide", "Sprite/Tall", "Sprite/Huge"})
        EXPECT_FALSE(Sprite::Load(name)) << name;
    EXPECT_EQ(log.Count("is not a usable PNG", LogLevel::Warning), 3);
}

TEST(ShippedSprites, EveryBorderFileIsAcceptedAndFitsItsPicture)
{
    // The frames the generator writes (tools/sprites): a border file the
    // engine would refuse draws its frame stretched, so none may be refused.
    const fs::path assets = ZIB_DEFAULT_ASSET_DIR;
    const fs::path previous = Paths::AssetsDir();
    Paths::SetAssetsDir(assets);
    // Sprites cached under the previous folder could otherwise answer for the same paths here.
    Sprite::ClearCache();
    int frames = 0;
    LogCapture log;
    for (const auto& entry : fs::recursive_directory_iterator(assets / "Sprite")) {
        const std::string file = entry.path().filename().string();
        const std::string suffix = ".border.json";
        // The length check comes first because the subtraction is unsigned: a name shorter than
        // the suffix would wrap around to a huge offset.
        if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        // Load takes paths relative to the assets folder: "Sprite/Panel.border.json" loses the 12
        // characters of the suffix and becomes "Sprite/Panel".
        fs::path rel = fs::relative(entry.path(), assets);
        std::string path = rel.generic_string();
        path.resize(path.size() - suffix.size());
        Sprite s = Sprite::Load(path);
        ASSERT_TRUE(s) << path << " has a border file but no picture";
        const Sprite::Border& b = s.border();
        // A refused border file leaves all sides at zero, so a positive sum shows that this one
        // was taken.
        EXPECT_GT(b.left + b.bottom + b.right + b.top, 0.0f) << path;
        ++frames;
    }
    EXPECT_EQ(log.Count("border file is refused", LogLevel::Warning), 0);
    // Without this the test would pass on a folder that holds no border files.
    EXPECT_GT(frames, 0);
    Sprite::ClearCache();
    Paths::SetAssetsDir(previous);
}
