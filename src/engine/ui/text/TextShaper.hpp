#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct hb_buffer_t;
struct hb_language_impl_t;

namespace engine {

class FontLibrary;

// Shapes runs of one face, script and language with HarfBuzz, and keeps the
// results: the same run shaped again is a lookup. Results are in font units,
// so one entry serves every font size.
class TextShaper {
public:
    struct Glyph {
        uint32_t id = 0;
        int32_t advance = 0;
        int32_t xOffset = 0;
        int32_t yOffset = 0;
        // Byte offset into the run's text.
        uint32_t cluster = 0;
    };

    // The cache is emptied when it would hold more glyphs than this (about
    // 5 MB); a screen's texts fit many times over.
    static constexpr std::size_t kMaxCachedGlyphs = 256 * 1024;

    explicit TextShaper(const FontLibrary& fonts);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // The glyphs of text (UTF-8, no line feeds) in logical order, left to
    // right. script is a HarfBuzz script tag. The reference is valid until the
    // next call.
    const std::vector<Glyph>& Shape(int face, uint32_t script, const hb_language_impl_t* language,
                                    std::string_view text);

    std::size_t CachedRunCount() const { return m_cache.size(); }
    void Clear();

private:
    const FontLibrary& m_fonts;
    hb_buffer_t* m_buffer = nullptr;
    std::unordered_map<std::string, std::vector<Glyph>> m_cache;
    std::size_t m_cachedGlyphs = 0;
    std::string m_key;
};

} // namespace engine
