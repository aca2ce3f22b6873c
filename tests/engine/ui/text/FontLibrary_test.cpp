/*
 * Checks which font face FontLibrary picks for a character, and what is left when font files are
 * missing or unreadable. The first test queries the shared library with its full set of faces. The
 * other two build a private library over a temporary folder, so they control exactly which files
 * it finds. LogCapture then shows how each gap was reported, and a TextLayout over the reduced
 * library shows that text still gets a size.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/StrCat.hpp"
#include "engine/ui/text/FontLibrary.hpp"
#include "engine/ui/text/TextLayout.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A font folder holding only the files a test copies in.
struct FontFolder {
    fs::path path;
    FontFolder()
    {
        // The process id separates test programs running at the same time, and the counter
        // separates folders made within one of them.
        static int counter = 0;
        path = fs::temp_directory_path() / StrCat("zibrun-fonts-", static_cast<long>(getpid()), "-", counter++);
        fs::create_directories(path);
    }
    ~FontFolder()
    {
        // Passing an error code keeps remove_all from reporting failure by exception, which would
        // end the program if it left a destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    void Add(const std::string& from, const std::string& name) const { fs::copy_file(from, path / name); }
};

// Borrows a real font file from the first face of the shared chain. The result is empty when no
// face loaded, so callers check it before copying.
std::string NotoSansPath()
{
    const FontLibrary& fonts = FontLibrary::Shared();
    return fonts.FaceCount() > 0 ? fonts.Face(0).Path() : std::string();
}

} // namespace

TEST(FontLibrary, TheChainHoldsOneFaceForEachScriptGroup)
{
    const FontLibrary& fonts = FontLibrary::Shared();
    ASSERT_EQ(fonts.RegularFaceCount(), 4);
    // Four regular faces plus four bold ones.
    ASSERT_EQ(fonts.FaceCount(), 8);
    EXPECT_TRUE(fonts.MissingFiles().empty());
    EXPECT_EQ(fonts.Face(fonts.BoldFaceFor(U'7')).Name(), "Noto Sans Bold");
    EXPECT_EQ(fonts.Face(fonts.BoldFaceFor(U'ก')).Name(), "Noto Sans Thai Bold");
    EXPECT_EQ(fonts.Face(fonts.FaceFor(U'A')).Name(), "Noto Sans Regular");
    EXPECT_EQ(fonts.Face(fonts.FaceFor(U'ก')).Name(), "Noto Sans Thai Regular");
    EXPECT_EQ(fonts.Face(fonts.FaceFor(U'क')).Name(), "Noto Sans Devanagari Regular");
    const std::string cjk = fonts.Face(fonts.FaceFor(U'阶')).Name();
    // rfind with position 0 only matches at the start, so this is a prefix test that leaves the
    // rest of the name open.
    EXPECT_EQ(cjk.rfind("Noto Sans CJK", 0), 0u) << cjk;
    EXPECT_EQ(cjk.find("Mono"), std::string::npos);
    // No face in the chain covers this hieroglyph, and -1 says so.
    EXPECT_EQ(fonts.FaceFor(U'\U00013000'), -1);
}

TEST(FontLibrary, AMissingFileIsLoggedAndTheRestStillServe)
{
    const std::string notoSans = NotoSansPath();
    ASSERT_FALSE(notoSans.empty()) << "the Noto fonts are needed for this test";
    FontFolder folder;
    folder.Add(notoSans, "NotoSans-Regular.ttf");
    // Something that is not a font, under a font's name.
    {
        std::FILE* f = std::fopen((folder.path / "NotoSansThai-Regular.ttf").c_str(), "wb");
        std::fputs("not a font", f);
        std::fclose(f);
    }
    // The capture must exist before the library, because loading and its log messages happen in
    // the constructor.
    LogCapture log;
    const FontLibrary fonts(folder.path.string());
    EXPECT_EQ(fonts.FaceCount(), 1);
    // The three regular files and the four bold ones; bold text falls back to the regular face.
    EXPECT_EQ(fonts.MissingFiles().size(), 7u);
    EXPECT_EQ(fonts.BoldFaceFor(U'A'), 0);
    EXPECT_EQ(log.Count("NotoSans-Bold.ttf not found", LogLevel::Warning), 1);
    EXPECT_EQ(log.Count("NotoSansThai-Regular.ttf", LogLevel::Error), 1);
    EXPECT_EQ(log.Count("NotoSansDevanagari-Regular.ttf not found", LogLevel::Error), 1);
    EXPECT_EQ(log.Count("NotoSansCJK-Regular.ttc not found", LogLevel::Error), 1);

    TextLayout layout(fonts);
    const TextLayoutResult latin = layout.Layout("Tap to start", {});
    EXPECT_EQ(latin.missingGlyphCount, 0);
    const TextLayoutResult mixed = layout.Layout("Tap ด่าน 阶段", {});
    // Each code point without a face counts, combining marks included: four in the Thai word and
    // two Han characters make 6.
    EXPECT_EQ(mixed.missingGlyphCount, 6);
    EXPECT_GT(mixed.width, latin.width / 2.0f);
}

TEST(FontLibrary, WithNoFontAtAllTextStillMeasures)
{
    FontFolder folder;
    LogCapture log;
    const FontLibrary fonts(folder.path.string());
    EXPECT_EQ(fonts.FaceCount(), 0);
    EXPECT_EQ(log.Count("no font could be loaded", LogLevel::Error), 1);

    TextLayout layout(fonts);
    TextStyle style;
    style.wrap = true;
    style.boxWidth = 100.0f;
    const TextLayoutResult r = layout.Layout("Tap to start\nok", style);
    EXPECT_TRUE(r.missingGlyph);
    // Only the visible letters count: ten in "Tap to start" and two in "ok". The spaces and the
    // line feed are left out.
    EXPECT_EQ(r.missingGlyphCount, 12);
    EXPECT_GT(r.width, 0.0f);
    EXPECT_GT(r.height, 0.0f);
    EXPECT_GE(r.lines.size(), 3u);
    for (const GlyphRun& run : r.runs)
        EXPECT_EQ(run.face, -1);
}
