/*
 * Loads two lists of font files into one vector, regular faces first and bold faces after them,
 * then answers which face has a glyph for a character. The constructor does all the loading, so
 * face indices stay fixed for the library's lifetime. Every lookup goes through Coverage, which
 * gives one bit per face and remembers the answer for code points up to 0xFFFF; the face choices
 * are read from that mask.
 */
#include "engine/ui/text/FontLibrary.hpp"

#include <filesystem>
#include <iterator>
#include <system_error>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"

namespace engine {

namespace {

// Where the Debian packages put the Noto fonts, relative to the folder.
constexpr std::string_view kSubfolders[] = {"", "truetype/noto", "opentype/noto", "noto"};

std::string FindFile(const std::string& folder, std::string_view file)
{
    for (std::string_view sub : kSubfolders) {
        std::filesystem::path path(folder);
        if (!sub.empty())
            path /= sub;
        path /= file;
        // With the error_code overload, a folder that cannot be examined counts as a miss instead
        // of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec))
            return path.string();
    }
    return {};
}

// A collection holds the same CJK glyphs in every face; the proportional ones
// are wanted, and the language picks the regional forms.
unsigned PickFace(const std::string& path)
{
    const unsigned count = FontFace::CountFaces(path);
    for (unsigned i = 0; i < count; ++i) {
        if (FontFace::FaceName(path, i).find("Mono") == std::string::npos)
            return i;
    }
    // Also reached when the file has no readable faces; loading face 0 then gives the caller its
    // error text.
    return 0;
}

} // namespace

FontLibrary::FontLibrary(std::string_view folder) : m_folder(folder)
{
    if (FT_Init_FreeType(&m_freeType) != 0) {
        m_freeType = nullptr;
        Log::Error("FontLibrary: FreeType did not start; text will show missing-glyph boxes");
        return;
    }
    std::vector<int> regular;
    LoadChain(kChain, std::size(kChain), &regular, LogLevel::Error);
    // Must be taken between the two loads: it is the boundary between regular and bold indices.
    m_regularCount = static_cast<int>(m_faces.size());
    if (m_faces.empty())
        Log::Error("FontLibrary: no font could be loaded from ", m_folder,
                   "; every character will measure as a missing-glyph box");
    std::vector<int> bold;
    // A missing bold face only makes bold text regular.
    LoadChain(kBoldChain, std::size(kBoldChain), &bold, LogLevel::Warning);
    // Pair each regular face with the bold face of the same chain position.
    m_boldOf.assign(static_cast<std::size_t>(m_regularCount), -1);
    // The two lists can have different gaps. With only the regular Thai file missing, regular is
    // {0, -1, 1, 2}, bold is {3, 4, 5, 6} and m_boldOf becomes {3, 5, 6}.
    for (std::size_t i = 0; i < std::size(kChain); ++i)
        if (regular[i] >= 0 && bold[i] >= 0)
            m_boldOf[static_cast<std::size_t>(regular[i])] = bold[i];
}

bool FontLibrary::LoadChain(const ChainEntry* chain, std::size_t count, std::vector<int>* indices, LogLevel level)
{
    bool all = true;
    for (std::size_t k = 0; k < count; ++k) {
        const ChainEntry& entry = chain[k];
        // Pushed before anything can fail, so indices keeps one entry per chain position even when
        // a file is skipped.
        indices->push_back(-1);
        const std::string path = FindFile(m_folder, entry.file);
        if (path.empty()) {
            Log::Write(level, StrCat("FontLibrary: font file ", entry.file, " not found in ", m_folder,
                                     " (nor its truetype/noto, opentype/noto or noto folders); ", entry.purpose,
                                     level == LogLevel::Error ? " text will show missing-glyph boxes"
                                                              : " text will be drawn regular"));
            m_missing.emplace_back(entry.file);
            all = false;
            continue;
        }
        std::string error;
        auto face = FontFace::Load(m_freeType, path, PickFace(path), error);
        if (!face) {
            Log::Write(level,
                       StrCat("FontLibrary: ", error, "; ", entry.purpose, " text will show missing-glyph boxes"));
            m_missing.emplace_back(entry.file);
            all = false;
            continue;
        }
        indices->back() = static_cast<int>(m_faces.size());
        m_faces.push_back(std::move(face));
    }
    return all;
}

FontLibrary::~FontLibrary()
{
    // FT_Done_FreeType also destroys the library's faces, so their owners go first; left to member
    // destruction, they would outlive it.
    m_faces.clear();
    if (m_freeType)
        FT_Done_FreeType(m_freeType);
}

FontLibrary& FontLibrary::Shared()
{
    // The setting is read only on the first call; later changes to it have no effect.
    static FontLibrary library(Settings::GetString(kFolderSetting, kDefaultFolder));
    return library;
}

uint32_t FontLibrary::Coverage(char32_t codepoint) const
{
    const auto look = [&] {
        uint32_t mask = 0;
        for (std::size_t i = 0; i < m_faces.size(); ++i) {
            if (m_faces[i]->HasGlyph(codepoint))
                mask |= 1u << i;
        }
        return mask;
    };
    // Fifteen faces fit the remembered bits; the two chains have eight.
    if (codepoint > 0xFFFF || m_faces.size() > 15)
        return look();
    if (m_bmpCoverage.empty())
        m_bmpCoverage.assign(0x10000, 0);
    uint16_t& known = m_bmpCoverage[codepoint];
    // kKnown keeps an entry nonzero even when no face has the character, so misses are remembered
    // too. Faces 0 and 4 store 0x8011 and return 0x11.
    if (known == 0)
        known = static_cast<uint16_t>(kKnown | look());
    return known & ~uint32_t{kKnown};
}

int FontLibrary::FaceFor(char32_t codepoint) const
{
    const uint32_t mask = Coverage(codepoint);
    for (int i = 0; i < m_regularCount; ++i) {
        if (mask & (1u << i))
            return i;
    }
    return -1;
}

int FontLibrary::BoldFaceFor(char32_t codepoint) const
{
    const int regular = FaceFor(codepoint);
    // Also keeps m_boldOf from being indexed when no face was loaded and it is empty.
    if (regular < 0)
        return -1;
    const int bold = m_boldOf[static_cast<std::size_t>(regular)];
    return bold >= 0 && Covers(bold, codepoint) ? bold : regular;
}

bool FontLibrary::Covers(int face, char32_t codepoint) const
{
    // Accepts the -1 of a failed lookup, and keeps the shift below within range.
    if (face < 0 || face >= FaceCount())
        return false;
    return (Coverage(codepoint) >> face) & 1u;
}

} // namespace engine
