/*
 * Rasterises glyphs on demand into a copy of the atlas in memory and uploads each new rectangle,
 * so growing can refill the texture without reading it back from GL. Get() looks in the map first;
 * on a miss it places the bitmap on a shelf, growing the atlas until the glyph fits or the largest
 * side is reached. In that last case a flag turns away new glyphs while stored ones still resolve,
 * until BeginFrame() empties everything. Init() must come before the first Get().
 */
#include "engine/ui/draw/GlyphAtlas.hpp"

#include <algorithm>
#include <cstring>

#include <epoxy/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.hpp"
#include "engine/ui/text/FontFace.hpp"

namespace engine {

namespace {
// The spare texel right of and below each glyph keeps linear filtering from blending in its
// neighbour.
constexpr int kPadding = 1;

uint64_t Key(int faceIndex, uint32_t glyphId, int size64)
{
    // Face in the top 8 bits, size in the next 24, glyph in the low 32: face 1, size 768 and glyph
    // 5 give 0x0100030000000005. Keys stay distinct only for face indices below 256 and sizes
    // below 2^24.
    return (static_cast<uint64_t>(faceIndex & 0xFF) << 56) | (static_cast<uint64_t>(size64 & 0xFFFFFF) << 32) |
           glyphId;
}
} // namespace

GlyphAtlas::~GlyphAtlas()
{
    if (m_texture)
        glDeleteTextures(1, &m_texture);
}

void GlyphAtlas::Init(int side)
{
    m_side = side;
    m_pixels.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // Rows in m_pixels carry no padding, while GL by default expects each to start on a 4-byte
    // boundary.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, m_pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The shaders fetch in texels, so a grown atlas needs no new coordinates.
}

void GlyphAtlas::BeginFrame()
{
    if (m_resetPending)
        Clear();
}

void GlyphAtlas::Clear()
{
    m_resetPending = false;
    ++m_resets;
    // Ends the life of every pointer Get() has returned; until then they stay valid, as adding to
    // the map does not move its elements.
    m_glyphs.clear();
    std::fill(m_pixels.begin(), m_pixels.end(), 0);
    m_shelfX = m_shelfY = m_shelfHeight = 0;
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, m_side, m_side, 0, GL_RED, GL_UNSIGNED_BYTE, m_pixels.data());
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y)
{
    if (w + kPadding > m_side || h + kPadding > m_side)
        return false;
    // A glyph that would cross the right edge opens a new shelf below the tallest one so far. With
    // side 512 and m_shelfX 500, a width of 20 needs 521 and so moves down.
    if (m_shelfX + w + kPadding > m_side) {
        m_shelfY += m_shelfHeight;
        m_shelfX = 0;
        m_shelfHeight = 0;
    }
    if (m_shelfY + h + kPadding > m_side)
        return false;
    x = m_shelfX;
    y = m_shelfY;
    m_shelfX += w + kPadding;
    if (h + kPadding > m_shelfHeight)
        m_shelfHeight = h + kPadding;
    return true;
}

bool GlyphAtlas::Grow()
{
    if (m_side >= kMaxSide)
        return false;
    const int side = m_side * 2;
    std::vector<uint8_t> pixels(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
    // Copied row by row because the stride doubles: row 1 moves from offset 512 to 1024 when the
    // side goes from 512 to 1024.
    for (int row = 0; row < m_side; ++row)
        std::memcpy(&pixels[static_cast<size_t>(row) * static_cast<size_t>(side)],
                    &m_pixels[static_cast<size_t>(row) * static_cast<size_t>(m_side)], static_cast<size_t>(m_side));
    m_pixels.swap(pixels);
    // The old shelves keep their places; new ones start below the last. The
    // space to the right of the old shelves goes unused until a reset.
    m_shelfY += m_shelfHeight;
    m_shelfX = 0;
    m_shelfHeight = 0;
    m_side = side;
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, m_pixels.data());
    ++m_grows;
    return true;
}

const AtlasGlyph* GlyphAtlas::Get(const FontFace& face, int faceIndex, uint32_t glyphId, int size64)
{
    const uint64_t key = Key(faceIndex, glyphId, size64);
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end())
        return &it->second;
    if (m_resetPending)
        return nullptr;

    FT_Face ft = face.FreeTypeFace();
    if (!ft || size64 <= 0)
        return nullptr;
    // Set every time: the face is shared, and this runs only for new glyphs.
    // 72 dpi makes the char size a pixel size.
    if (FT_Set_Char_Size(ft, 0, size64, 72, 72) != 0)
        return nullptr;
    if (FT_Load_Glyph(ft, glyphId, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0 ||
        ft->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        Log::Warning("text atlas: glyph ", glyphId, " of ", face.Name(), " cannot be rasterised");
        // The empty entry is kept so that a failing glyph is tried and logged once, not on every
        // request, until the next reset.
        return &m_glyphs.emplace(key, AtlasGlyph{}).first->second;
    }
    const FT_Bitmap& bm = ft->glyph->bitmap;
    AtlasGlyph g;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.left = ft->glyph->bitmap_left;
    g.top = ft->glyph->bitmap_top;
    if (g.width > 0 && g.height > 0) {
        int x = 0;
        int y = 0;
        // Growing changes m_side and m_pixels, so the offsets below are worked out only after a
        // place is found.
        while (!Place(g.width, g.height, x, y)) {
            if (!Grow()) {
                // Full at its largest: start afresh next frame rather than
                // drop glyphs drawn earlier in this one.
                m_resetPending = true;
                Log::Info("text atlas: full at ", m_side, " texels; emptied at the next frame");
                return nullptr;
            }
        }
        g.x = x;
        g.y = y;
        // FreeType's pitch is the distance between bitmap rows and may differ from the width.
        for (int row = 0; row < g.height; ++row)
            std::memcpy(&m_pixels[static_cast<size_t>(y + row) * static_cast<size_t>(m_side) + static_cast<size_t>(x)],
                        bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch, static_cast<size_t>(g.width));
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The source is a window in the full atlas, so GL must step a whole atlas row between
        // glyph rows. Put back to 0 afterwards, or later uploads would use this stride too.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, m_side);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, g.width, g.height, GL_RED, GL_UNSIGNED_BYTE,
                        &m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_side) + static_cast<size_t>(x)]);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    return &m_glyphs.emplace(key, g).first->second;
}

} // namespace engine
