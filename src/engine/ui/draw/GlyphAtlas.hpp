#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class FontFace;

// Where a rasterised glyph sits in the atlas, in texels, and how its bitmap
// sits against the pen position (pixels right of it and above the baseline).
struct AtlasGlyph {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

// The text atlas: one single-channel texture holding every glyph the UI has
// drawn, rasterised by FreeType the first time a face, glyph and size are
// asked for (unhinted, so glyphs sit where the layout put them) and kept.
// When it is full it doubles, keeping every glyph where it was, so texel
// coordinates handed out earlier in the frame stay right; at its largest side
// it is emptied at the start of the next frame and refilled from what is
// drawn. Known glyphs cost a hash lookup and no allocation.
class GlyphAtlas {
public:
    static constexpr int kInitialSide = 512;
    static constexpr int kMaxSide = 4096;

    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Needs a current GL context.
    void Init(int side = kInitialSide);
    void BeginFrame();

    // The glyph at `size64` 1/64 pixels per em; null when it cannot be
    // rasterised or has no room this frame. A glyph with no ink (a space) has
    // zero width.
    const AtlasGlyph* Get(const FontFace& face, int faceIndex, uint32_t glyphId, int size64);

    unsigned texture() const { return m_texture; }
    int side() const { return m_side; }
    std::size_t glyphCount() const { return m_glyphs.size(); }
    // Times it grew or was emptied (tests check that growth keeps glyphs).
    int growCount() const { return m_grows; }
    int resetCount() const { return m_resets; }

private:
    bool Place(int w, int h, int& x, int& y);
    bool Grow();
    void Clear();

    unsigned m_texture = 0;
    int m_side = 0;
    std::vector<uint8_t> m_pixels;
    std::unordered_map<uint64_t, AtlasGlyph> m_glyphs;
    int m_shelfX = 0;
    int m_shelfY = 0;
    int m_shelfHeight = 0;
    bool m_resetPending = false;
    int m_grows = 0;
    int m_resets = 0;
};

} // namespace engine
