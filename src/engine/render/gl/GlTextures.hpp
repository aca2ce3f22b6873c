#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// The desktop renderer's textures: pictures decoded once per path and kept on
// the GPU, plus the built-in ones (plain white for untextured surfaces, the
// soft disc of blob shadows). A picture that cannot be read is logged once
// and drawn white. Lookups of known paths allocate nothing.
class GlTextures {
public:
    GlTextures() = default;
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // Makes the built-in textures; needs a current GL context.
    void Init();

    unsigned white() const { return m_white; }
    unsigned blob() const { return m_blob; }
    // A material's texture: a path under assets/ (".png" added when missing).
    unsigned ForAsset(const std::string& assetPath);
    // A sprite's picture: a file on disk, already resolved.
    unsigned ForFile(const std::string& filePath);
    std::size_t count() const { return m_byAsset.size() + m_byFile.size(); }

private:
    unsigned Load(const std::string& file, std::string_view what);

    unsigned m_white = 0;
    unsigned m_blob = 0;
    std::unordered_map<std::string, unsigned> m_byAsset;
    std::unordered_map<std::string, unsigned> m_byFile;
};

// Uploads RGBA8 pixels (rows top to bottom) as a new linear-filtered,
// edge-clamped texture with mipmaps off.
unsigned GlUploadRgba(int width, int height, const unsigned char* pixels);

} // namespace engine
