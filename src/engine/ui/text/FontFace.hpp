#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

namespace engine {

// One loaded font face: the file mapped once, a HarfBuzz font for coverage and
// shaping (in font units, unhinted, so sizes do not depend on the rasteriser)
// and a FreeType face over the same bytes for the renderer to rasterise.
class FontFace {
public:
    // Loads face `index` of the file (0 for a plain .ttf; a face of a .ttc).
    // Returns null and says why in error.
    static std::unique_ptr<FontFace> Load(FT_LibraryRec_* freeType, const std::string& path, unsigned index,
                                          std::string& error);
    // Faces in a file (a collection holds several); 0 when it is no font.
    static unsigned CountFaces(const std::string& path);
    // The full name of a face of a file, read without loading it for shaping.
    static std::string FaceName(const std::string& path, unsigned index);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool HasGlyph(char32_t codepoint) const;

    const std::string& Name() const { return m_name; }
    const std::string& Path() const { return m_path; }
    unsigned IndexInFile() const { return m_index; }
    int UnitsPerEm() const { return m_unitsPerEm; }
    // Font units, ascender up and descender down, both positive.
    int Ascender() const { return m_ascender; }
    int Descender() const { return m_descender; }
    int LineGap() const { return m_lineGap; }

    hb_font_t* HarfBuzzFont() const { return m_hbFont; }
    FT_FaceRec_* FreeTypeFace() const { return m_ftFace; }

private:
    FontFace() = default;

    std::string m_name;
    std::string m_path;
    unsigned m_index = 0;
    int m_unitsPerEm = 1000;
    int m_ascender = 0;
    int m_descender = 0;
    int m_lineGap = 0;
    hb_blob_t* m_blob = nullptr;
    hb_face_t* m_hbFace = nullptr;
    hb_font_t* m_hbFont = nullptr;
    FT_FaceRec_* m_ftFace = nullptr;
};

} // namespace engine
