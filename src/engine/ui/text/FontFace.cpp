/*
 * Opens one face of a font file for two libraries over a single blob of bytes: HarfBuzz for
 * metrics, names and coverage, FreeType for rasterising. Load fills the object step by step and
 * gives it out only when both accept the font. The blob has to outlive the FreeType face, which
 * fixes the order of teardown.
 */
#include "engine/ui/text/FontFace.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include "engine/core/StrCat.hpp"

namespace engine {

namespace {

// length goes in as the buffer size and comes back as the bytes written, so names over 255 bytes
// are cut. A total of 0 means the face has no such name.
std::string ReadFullName(hb_face_t* face)
{
    char name[256];
    unsigned length = sizeof name;
    const unsigned total = hb_ot_name_get_utf8(face, HB_OT_NAME_ID_FULL_NAME, HB_LANGUAGE_INVALID, &length, name);
    return total == 0 ? std::string() : std::string(name, length);
}

} // namespace

std::unique_ptr<FontFace> FontFace::Load(FT_LibraryRec_* freeType, const std::string& path, unsigned index,
                                         std::string& error)
{
    // Owned from the start, so the early returns below free whatever was made so far through the
    // destructor.
    std::unique_ptr<FontFace> face(new FontFace());
    face->m_path = path;
    face->m_index = index;
    // Mapped once; HarfBuzz and FreeType both read these bytes.
    face->m_blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!face->m_blob) {
        error = StrCat("cannot read ", path);
        return nullptr;
    }
    // A file that is no font counts zero faces, so index 0 fails here as well.
    if (index >= hb_face_count(face->m_blob)) {
        error = StrCat(path, " is not a font file or has no face ", index);
        return nullptr;
    }
    face->m_hbFace = hb_face_create(face->m_blob, index);
    // hb_face_create gives an empty face rather than null, so failure shows as a glyph count of
    // zero.
    if (hb_face_get_glyph_count(face->m_hbFace) == 0) {
        error = StrCat(path, " has no glyphs");
        return nullptr;
    }
    face->m_unitsPerEm = static_cast<int>(hb_face_get_upem(face->m_hbFace));
    // Font units throughout: positions scale linearly with the size, with no
    // hinting, so layout never depends on the rasteriser.
    face->m_hbFont = hb_font_create(face->m_hbFace);
    hb_ot_font_set_funcs(face->m_hbFont);
    // With the scale equal to the em, one HarfBuzz unit is one font unit.
    hb_font_set_scale(face->m_hbFont, face->m_unitsPerEm, face->m_unitsPerEm);
    hb_font_extents_t extents{};
    hb_font_get_h_extents(face->m_hbFont, &extents);
    face->m_ascender = extents.ascender;
    // HarfBuzz gives descent as negative: -480 is stored as 480.
    face->m_descender = -extents.descender;
    face->m_lineGap = extents.line_gap;
    if (face->m_ascender + face->m_descender <= 0) {
        // A broken table; a plain em box keeps lines apart.
        face->m_ascender = face->m_unitsPerEm * 4 / 5;
        face->m_descender = face->m_unitsPerEm / 5;
    }
    face->m_name = ReadFullName(face->m_hbFace);

    unsigned int length = 0;
    const char* data = hb_blob_get_data(face->m_blob, &length);
    FT_Face ftFace = nullptr;
    // FreeType keeps this pointer instead of copying the data.
    const FT_Error ftError = FT_New_Memory_Face(freeType, reinterpret_cast<const FT_Byte*>(data),
                                                static_cast<FT_Long>(length), static_cast<FT_Long>(index), &ftFace);
    if (ftError != 0) {
        error = StrCat("FreeType cannot open ", path, " (error ", ftError, ")");
        return nullptr;
    }
    face->m_ftFace = ftFace;
    return face;
}

unsigned FontFace::CountFaces(const std::string& path)
{
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob)
        return 0;
    const unsigned count = hb_face_count(blob);
    hb_blob_destroy(blob);
    return count;
}

// An unreadable file gives an empty name.
std::string FontFace::FaceName(const std::string& path, unsigned index)
{
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob)
        return {};
    hb_face_t* face = hb_face_create(blob, index);
    std::string name = ReadFullName(face);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return name;
}

// Also runs on partly loaded faces: HarfBuzz's destroy calls accept null, while FreeType's is
// guarded.
FontFace::~FontFace()
{
    // The FreeType face reads the blob's bytes, so it goes first.
    if (m_ftFace)
        FT_Done_Face(m_ftFace);
    hb_font_destroy(m_hbFont);
    hb_face_destroy(m_hbFace);
    hb_blob_destroy(m_blob);
}

bool FontFace::HasGlyph(char32_t codepoint) const
{
    hb_codepoint_t glyph = 0;
    // Looks up the character map alone, without shaping.
    return hb_font_get_nominal_glyph(m_hbFont, codepoint, &glyph) != 0;
}

} // namespace engine
