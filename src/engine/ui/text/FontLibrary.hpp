#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/ui/text/FontFace.hpp"

namespace engine {

// The fonts of the process, loaded once: a fallback chain of Noto faces that
// together cover the game's sixteen languages. A character takes the first
// face in the chain that has it:
//   0 NotoSans-Regular.ttf            Latin (Vietnamese and Turkish included), Cyrillic, Greek
//   1 NotoSansThai-Regular.ttf        Thai
//   2 NotoSansDevanagari-Regular.ttf  Devanagari (Hindi)
//   3 NotoSansCJK-Regular.ttc         Hangul, kana and Han (the first non-mono face;
//                                     regional forms come from the text's language)
// A file that is missing or unreadable is logged as an error and skipped; the
// chain keeps what it has, and text in its scripts shows missing-glyph boxes.
// The bold faces of the same families follow the regular chain (faces 4 and
// up); bold text takes a script's bold face, or its regular one when the bold
// file is missing.
// Main thread only: coverage is remembered as it is looked up.
class FontLibrary {
public:
    static constexpr std::string_view kDefaultFolder = "/usr/share/fonts";
    // The setting that moves the font folder (ZIBRUN_UI_FONT_FOLDER).
    static constexpr std::string_view kFolderSetting = "ui.font_folder";

    struct ChainEntry {
        std::string_view file;
        std::string_view purpose;
    };
    static constexpr ChainEntry kChain[] = {
        {"NotoSans-Regular.ttf", "Latin, Cyrillic, Greek"},
        {"NotoSansThai-Regular.ttf", "Thai"},
        {"NotoSansDevanagari-Regular.ttf", "Devanagari"},
        {"NotoSansCJK-Regular.ttc", "Hangul, kana and Han"},
    };
    static constexpr ChainEntry kBoldChain[] = {
        {"NotoSans-Bold.ttf", "bold Latin, Cyrillic, Greek"},
        {"NotoSansThai-Bold.ttf", "bold Thai"},
        {"NotoSansDevanagari-Bold.ttf", "bold Devanagari"},
        {"NotoSansCJK-Bold.ttc", "bold Hangul, kana and Han"},
    };

    // Looks for each file of the chain in the folder itself, then in its
    // truetype/noto, opentype/noto and noto subfolders (the Debian layout).
    explicit FontLibrary(std::string_view folder = kDefaultFolder);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The process's fonts, loaded on first use from the folder setting
    // (default kDefaultFolder).
    static FontLibrary& Shared();

    // Every face loaded, regular and bold.
    int FaceCount() const { return static_cast<int>(m_faces.size()); }
    int RegularFaceCount() const { return m_regularCount; }
    const FontFace& Face(int index) const { return *m_faces[static_cast<std::size_t>(index)]; }
    // The first regular face in the chain with a glyph for the character, -1 if none.
    int FaceFor(char32_t codepoint) const;
    // The bold counterpart of FaceFor's face, or that face when it has none.
    int BoldFaceFor(char32_t codepoint) const;
    bool Covers(int face, char32_t codepoint) const;
    const std::string& Folder() const { return m_folder; }
    // Chain files that could not be loaded, for diagnostics.
    const std::vector<std::string>& MissingFiles() const { return m_missing; }

private:
    // Bit i set: face i has the character. Remembered for the Basic
    // Multilingual Plane, where nearly all game text lives.
    uint32_t Coverage(char32_t codepoint) const;
    bool LoadChain(const ChainEntry* chain, std::size_t count, std::vector<int>* indices, LogLevel level);

    std::string m_folder;
    FT_LibraryRec_* m_freeType = nullptr;
    std::vector<std::unique_ptr<FontFace>> m_faces;
    std::vector<std::string> m_missing;
    // The regular faces are the first m_regularCount; m_boldOf[i] is the bold face of regular face i, or -1.
    int m_regularCount = 0;
    std::vector<int> m_boldOf;
    // 0 = not looked up yet; otherwise kKnown | coverage bits.
    static constexpr uint16_t kKnown = 0x8000;
    mutable std::vector<uint16_t> m_bmpCoverage;
};

} // namespace engine
