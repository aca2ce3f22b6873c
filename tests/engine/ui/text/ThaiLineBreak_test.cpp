// Thai writes no spaces between words, so its lines must break between the
// words a dictionary finds. Checked against ICU's own word boundaries over
// every Thai phrase the game ships, at several line widths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

#include "data/table/CSV2Class.hpp"
#include "data/content/DisplayStringCSV.hpp"
#include "engine/ui/text/FontLibrary.hpp"
#include "engine/ui/text/TextLayout.hpp"
#include "library/localization/LocalizationPhrase.hpp"

namespace {

std::filesystem::path AssetDir()
{
    const char* env = std::getenv("ZIBRUN_ASSETS_DIR");
    return env && *env ? std::filesystem::path(env) : std::filesystem::path(ZIB_DEFAULT_ASSET_DIR);
}

// Every Thai cell of the shipped phrase tables, as the phrase store holds it.
std::vector<std::string> ShippedThaiPhrases()
{
    std::vector<std::string> phrases;
    for (const auto& entry : std::filesystem::directory_iterator(AssetDir() / "StringData")) {
        if (entry.path().extension() != ".csv")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        zib::CSV2Class<zib::DisplayStringCSV> table;
        if (!table.Load(text.str()))
            continue; // not a phrase table
        for (const zib::DisplayStringCSV& row : table.All()) {
            const std::string cell(row.GetStringByLanguage(zib::SUPPORTED_LANGUAGE_TYPE::Thai));
            if (!cell.empty())
                phrases.emplace_back(zib::LocalizationPhrase(cell).Text());
        }
    }
    return phrases;
}

// ICU's word boundaries of a text, and its line break opportunities, as byte offsets.
class Boundaries {
public:
    Boundaries()
    {
        UErrorCode status = U_ZERO_ERROR;
        m_words.reset(icu::BreakIterator::createWordInstance(icu::Locale("th"), status));
        m_lines.reset(icu::BreakIterator::createLineInstance(icu::Locale("th"), status));
        EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    }
    ~Boundaries() { utext_close(&m_text); }

    void SetText(const std::string& text)
    {
        UErrorCode status = U_ZERO_ERROR;
        utext_openUTF8(&m_text, text.data(), static_cast<int64_t>(text.size()), &status);
        m_words->setText(&m_text, status);
        m_lines->setText(&m_text, status);
    }
    bool IsWordBoundary(uint32_t at) { return m_words->isBoundary(static_cast<int32_t>(at)); }
    // The word around a position that is not a boundary.
    std::pair<uint32_t, uint32_t> WordAround(uint32_t at) { return Around(*m_words, at); }
    // The stretch around a position with no line break opportunity in it
    // (a word with the punctuation that clings to it: "ต้น;เหรียญ").
    std::pair<uint32_t, uint32_t> UnbreakableAround(uint32_t at) { return Around(*m_lines, at); }

private:
    static std::pair<uint32_t, uint32_t> Around(icu::BreakIterator& it, uint32_t at)
    {
        const int32_t begin = it.preceding(static_cast<int32_t>(at));
        const int32_t end = it.following(static_cast<int32_t>(at));
        return {static_cast<uint32_t>(begin), static_cast<uint32_t>(end)};
    }

    std::unique_ptr<icu::BreakIterator> m_words;
    std::unique_ptr<icu::BreakIterator> m_lines;
    UText m_text = UTEXT_INITIALIZER;
};

} // namespace

TEST(ThaiLineBreak, ShippedThaiPhrasesWrapOnlyBetweenWords)
{
    using engine::TextLayout;
    ASSERT_EQ(engine::FontLibrary::Shared().RegularFaceCount(), 4) << "the Noto fonts are needed for this test";
    const std::vector<std::string> phrases = ShippedThaiPhrases();
    ASSERT_GT(phrases.size(), 50u) << "the shipped phrase tables were not found under " << AssetDir();
    TextLayout& layout = TextLayout::Shared();
    Boundaries bounds;
    int wraps = 0;
    int insideWords = 0;
    for (float width : {120.0f, 200.0f, 320.0f, 480.0f}) {
        engine::TextStyle style;
        style.fontSize = 32.0f;
        style.language = "th";
        style.richText = false;
        style.wrap = true;
        style.boxWidth = width;
        engine::TextStyle unwrapped = style;
        unwrapped.wrap = false;
        auto widthOf = [&](const std::string& text, std::pair<uint32_t, uint32_t> span) {
            return layout.Layout(text.substr(span.first, span.second - span.first), unwrapped).width;
        };
        for (const std::string& text : phrases) {
            const engine::TextLayoutResult result = layout.Layout(text, style);
            bounds.SetText(text);
            for (std::size_t i = 1; i < result.lines.size(); ++i) {
                const uint32_t at = result.lines[i].begin;
                if (result.lines[i - 1].end != at)
                    continue; // a line feed, not a wrap
                ++wraps;
                if (bounds.IsWordBoundary(at))
                    continue;
                // Inside a word only when the word (with what clings to it) is wider than the line.
                ++insideWords;
                const auto word = bounds.WordAround(at);
                const float wide = std::max(widthOf(text, word), widthOf(text, bounds.UnbreakableAround(at)));
                EXPECT_GT(wide, width) << "a wrap inside the word \"" << text.substr(word.first, word.second - word.first)
                                       << "\" at width " << width << " in \"" << text << "\"";
            }
        }
    }
    // The check means something only if the phrases wrap a good deal.
    EXPECT_GT(wraps, 200);
    EXPECT_LT(insideWords, wraps / 10);
}
