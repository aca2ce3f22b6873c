/*
 * Turns a run of UTF-8 text into positioned glyphs with HarfBuzz and caches them under a key made
 * of face, script, language and text. On a miss the text is decoded into the shared buffer, shaped
 * left to right and copied out as plain glyph records. The key string and the buffer are members
 * reused by each call, so calls on one shaper must not overlap.
 */
#include "engine/ui/text/TextShaper.hpp"

#include <cstring>

#include <hb.h>

#include "engine/ui/text/FontLibrary.hpp"
#include "engine/ui/text/Utf8.hpp"

namespace engine {

namespace {

template <class T>
void AppendBytes(std::string& key, const T& value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

} // namespace

TextShaper::TextShaper(const FontLibrary& fonts) : m_fonts(fonts), m_buffer(hb_buffer_create()) {}

TextShaper::~TextShaper() { hb_buffer_destroy(m_buffer); }

void TextShaper::Clear()
{
    m_cache.clear();
    m_cachedGlyphs = 0;
}

const std::vector<TextShaper::Glyph>& TextShaper::Shape(int face, uint32_t script, const hb_language_impl_t* language,
                                                        std::string_view text)
{
    // The key reuses one buffer, so a lookup that hits allocates nothing.
    m_key.clear();
    // These three fields have fixed sizes and come before the text, so two different runs cannot
    // build the same key.
    AppendBytes(m_key, face);
    AppendBytes(m_key, script);
    AppendBytes(m_key, language);
    m_key.append(text);
    auto found = m_cache.find(m_key);
    if (found != m_cache.end())
        return found->second;

    hb_buffer_clear_contents(m_buffer);
    hb_buffer_set_content_type(m_buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
    for (std::size_t i = 0; i < text.size();) {
        // Taken before Decode moves i, because it becomes the glyph's cluster: in "éa" the
        // clusters are 0 and 2.
        const auto start = static_cast<unsigned>(i);
        char32_t cp = Utf8::Decode(text, i);
        // A tab has no glyph in these fonts; it advances like a space.
        if (cp == U'\t')
            cp = U' ';
        hb_buffer_add(m_buffer, cp, start);
    }
    hb_buffer_set_direction(m_buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(m_buffer, static_cast<hb_script_t>(script));
    hb_buffer_set_language(m_buffer, language);
    hb_shape(m_fonts.Face(face).HarfBuzzFont(), m_buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(m_buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(m_buffer, &count);
    // Emptying before the insert lets the new run survive, even one that is larger than the limit
    // by itself.
    if (m_cachedGlyphs + count > kMaxCachedGlyphs)
        Clear();
    std::vector<Glyph> glyphs(count);
    for (unsigned k = 0; k < count; ++k) {
        glyphs[k].id = infos[k].codepoint;
        glyphs[k].advance = positions[k].x_advance;
        glyphs[k].xOffset = positions[k].x_offset;
        glyphs[k].yOffset = positions[k].y_offset;
        glyphs[k].cluster = infos[k].cluster;
    }
    m_cachedGlyphs += count;
    return m_cache.emplace(m_key, std::move(glyphs)).first->second;
}

} // namespace engine
