#pragma once

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/app/Application.hpp"
#include "engine/app/DesktopBackend.hpp"
#include "engine/core/Paths.hpp"
#include "engine/resources/ImageCodec.hpp"
#include "engine/ui/Sprite.hpp"
#include "support/TempDir.hpp"

namespace desktoptest {

using namespace engine;

inline std::filesystem::path GoldenDir() { return std::filesystem::path(ZIB_FIXTURE_DIR) / "golden"; }

// Mesa's software driver leaks a few bytes of its own and is unloaded before
// the leak check runs, which leaves the report nameless. Kept loaded, its
// leaks carry its name and the leak check can leave them out.
inline void KeepGlDriverLoaded()
{
    static void* driver = [] {
        for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "swrast_dri.so"})
            if (void* h = dlopen(path, RTLD_LAZY | RTLD_NODELETE))
                return h;
        return static_cast<void*>(nullptr);
    }();
    (void)driver;
}

// A window drawn offscreen (EGL, no display needed), keeping every frame.
// `fixedStep` > 0 steps the game that many seconds a frame (what a frame shows then does not depend on how fast
// it was drawn).
inline std::unique_ptr<DesktopBackend> OffscreenBackend(int width = 540, int height = 960, double fixedStep = 0.0)
{
    KeepGlDriverLoaded();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    DesktopOptions o;
    o.width = width;
    o.height = height;
    o.capture = true;
    o.audio = false;
    o.fixedStep = fixedStep;
    std::string error;
    auto backend = DesktopBackend::Create(o, error);
    EXPECT_TRUE(backend) << error;
    return backend;
}

// An application drawing into an offscreen window; `window` is null (and the
// test has failed) when no window could be made.
struct OffscreenApp {
    DesktopBackend* window = nullptr;
    std::unique_ptr<Application> app;

    OffscreenApp()
    {
        auto backend = OffscreenBackend();
        window = backend.get();
        if (backend)
            app = std::make_unique<Application>(AppOptions{}, std::move(backend));
    }
};

// A test whose pictures live in an assets folder of its own, written by
// WriteAssets: the assets folder points there for the test's length, with the
// sprite cache emptied on both sides so no picture leaks between tests.
class OwnAssetsTest : public ::testing::Test {
protected:
    explicit OwnAssetsTest(std::string_view tag) : m_assets(tag) {}
    virtual void WriteAssets(const std::filesystem::path& assets) = 0;

    void SetUp() override
    {
        m_previousAssets = Paths::AssetsDir();
        WriteAssets(m_assets.path);
        Paths::SetAssetsDir(m_assets.path);
        Sprite::ClearCache();
    }
    void TearDown() override
    {
        Sprite::ClearCache();
        Paths::SetAssetsDir(m_previousAssets);
    }

    testsupport::TempDir m_assets;
    std::filesystem::path m_previousAssets;
};

inline bool WritePng(const ImageRGBA8& image, const std::filesystem::path& path)
{
    auto png = ImageCodec::EncodePng(image);
    if (!png)
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    return static_cast<bool>(out);
}

inline std::optional<ImageRGBA8> ReadPng(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ImageLimits limits;
    limits.maxInputBytes = 16u << 20;
    limits.maxWidth = limits.maxHeight = 4096;
    return ImageCodec::Decode(bytes, limits);
}

// Pixels that differ by more than `tolerance` in some channel, and the
// picture of where (red over a faded copy of the expected image).
inline int CountDifferences(const ImageRGBA8& expected, const ImageRGBA8& actual, int tolerance, ImageRGBA8* diff)
{
    if (expected.width != actual.width || expected.height != actual.height)
        return expected.width * expected.height + 1;
    int count = 0;
    if (diff) {
        diff->width = expected.width;
        diff->height = expected.height;
        diff->pixels.assign(expected.pixels.size(), 0);
    }
    for (size_t i = 0; i + 3 < expected.pixels.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(expected.pixels[i + c]) - int(actual.pixels[i + c])));
        const bool bad = worst > tolerance;
        count += bad ? 1 : 0;
        if (diff) {
            const uint8_t grey = static_cast<uint8_t>(expected.pixels[i] / 4 + 40);
            diff->pixels[i] = bad ? 255 : grey;
            diff->pixels[i + 1] = bad ? 0 : grey;
            diff->pixels[i + 2] = bad ? 0 : grey;
            diff->pixels[i + 3] = 255;
        }
    }
    return count;
}

// Compares a frame with tests/fixtures/golden/<name>.png: each channel within
// `tolerance`, and at most `allowed` pixels beyond it (antialiased edges may
// move by a pixel between GL drivers). On a failure the frame and a
// difference picture are written beside the golden image. ZIBRUN_UPDATE_GOLDEN=1
// writes the frame as the new golden image instead.
inline ::testing::AssertionResult MatchesGolden(const ImageRGBA8& actual, const std::string& name, int tolerance = 6,
                                                int allowed = 60)
{
    const auto golden = GoldenDir() / (name + ".png");
    const char* update = std::getenv("ZIBRUN_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        if (!WritePng(actual, golden))
            return ::testing::AssertionFailure() << "cannot write " << golden;
        return ::testing::AssertionSuccess() << "wrote " << golden;
    }
    auto expected = ReadPng(golden);
    if (!expected)
        return ::testing::AssertionFailure() << "no golden image " << golden
                                             << " (make one with ZIBRUN_UPDATE_GOLDEN=1)";
    ImageRGBA8 diff;
    const int bad = CountDifferences(*expected, actual, tolerance, &diff);
    if (bad <= allowed)
        return ::testing::AssertionSuccess();
    const auto actualPath = GoldenDir() / (name + ".actual.png");
    const auto diffPath = GoldenDir() / (name + ".diff.png");
    WritePng(actual, actualPath);
    if (expected->width == actual.width && expected->height == actual.height)
        WritePng(diff, diffPath);
    return ::testing::AssertionFailure() << name << ": " << bad << " pixels differ by more than " << tolerance
                                         << " (at most " << allowed << " may); the frame is in " << actualPath
                                         << " and the difference in " << diffPath;
}

} // namespace desktoptest
