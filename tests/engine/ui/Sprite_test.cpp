/*
 * Loads PNG files through Sprite from a throwaway assets folder and checks what comes back for
 * good paths, bad paths and repeated loads. SetUp writes the pictures, points Paths at the folder
 * and empties the sprite cache; TearDown undoes this, because the folder setting and the cache are
 * shared by the whole process.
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
    // The process id keeps test processes that run at the same time out of each other's files.
    // root must stay declared before assets, which is built from it.
    fs::path root = fs::temp_directory_path() / StrCat("zibrun-sprites-", static_cast<long>(getpid()));
    fs::path assets = root / "assets";

    void SetUp() override
    {
        fs::remove_all(root);
        fs::create_directories(assets / "Sprite" / "ItemIcon");
        WritePng(assets / "Sprite" / "ItemIcon" / "COIN.png", 64, 48);
        WritePng(assets / "Sprite" / "wide.png", 300, 20);
        // A valid PNG one level above the assets folder, so "../outside" is refused for where it
        // points and not because the file is absent.
        WritePng(root / "outside.png", 8, 8);
        std::ofstream(assets / "Sprite" / "fake.png") << "not a picture";
        std::ofstream(assets / "Sprite" / "empty.png");
        Paths::SetAssetsDir(assets);
        // CachedCount is compared with exact numbers, so entries left by an earlier test would
        // break those checks.
        Sprite::ClearCache();
    }
    void TearDown() override
    {
        Sprite::ClearCache();
        Paths::SetAssetsDir({});
        // The error_code overload does not throw, so a failed clean-up cannot fail a test.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    static void WritePng(const fs::path& file, int w, int h)
    {
        // Four bytes per pixel, so a row is w * 4 bytes: 64x48 takes 12288 bytes.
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
    const char* paths[] = {"Sprite/ItemIcon/NOPE", "Sprite/fake", "Sprite/empty", "../outside", "/etc/passwd", ""};
    for (const char* p : paths) {
        Sprite s = Sprite::Load(p);
        EXPECT_FALSE(s) << p;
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
    // Each copy has a path of its own. With COIN that makes kCacheCapacity + 11 different sprites
    // loaded, yet the count must end at kCacheCapacity.
    for (size_t i = 0; i < Sprite::kCacheCapacity + 10; ++i) {
        fs::path file = assets / "Sprite" / StrCat("icon", i, ".png");
        fs::copy_file(assets / "Sprite" / "wide.png", file);
        EXPECT_TRUE(Sprite::Load(StrCat("Sprite/icon", i)));
    }
    EXPECT_EQ(Sprite::CachedCount(), Sprite::kCacheCapacity);
    EXPECT_EQ(a.width(), 64) << "a sprite outlives its cache entry";
}
