/*
 * Turns picture files into GL textures and remembers their names by path. ForAsset resolves a path
 * under the assets folder and ForFile takes its path as it is; both pass new paths to Load, which
 * reads, decodes and uploads. Init has to run before the lookups, because failures fall back to
 * m_white, which is 0 until then.
 */
#include "engine/render/gl/GlTextures.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Log.hpp"
#include "engine/resources/ImageCodec.hpp"
#include "engine/resources/Resources.hpp"

namespace engine {

namespace {
// 64 * 1,048,576 = 67,108,864 bytes, measured on the file as stored; the next limit concerns the
// decoded picture.
constexpr uint64_t kMaxFileBytes = 64u << 20;
// A picture may decode to at most 64 MB (4096 x 4096); a larger one is refused
// from its header, before it is inflated.
constexpr int kMaxTextureSide = 4096;
}

// The caller owns the returned name. The texture stays bound to GL_TEXTURE_2D and the unpack
// alignment stays at 1 afterwards.
unsigned GlUploadRgba(int width, int height, const unsigned char* pixels)
{
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // GL's default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
    // be incomplete without this line.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

GlTextures::~GlTextures()
{
    // The context may already be gone when the process ends; GL ignores names
    // of a destroyed context, so deleting is harmless either way.
    if (!m_white)
        return;
    glDeleteTextures(1, &m_white);
    glDeleteTextures(1, &m_blob);
    // Failed lookups are stored under the white texture's name, which has been deleted above
    // already.
    for (auto& [path, tex] : m_byAsset)
        if (tex != m_white)
            glDeleteTextures(1, &tex);
    for (auto& [path, tex] : m_byFile)
        if (tex != m_white)
            glDeleteTextures(1, &tex);
}

void GlTextures::Init()
{
    if (m_white)
        return;
    const unsigned char white[4] = {255, 255, 255, 255};
    m_white = GlUploadRgba(1, 1, white);

    // A soft disc, dark in the middle and clear at the rim: the blob shadow.
    constexpr int kSide = 64;
    // Red, green and blue stay 0 throughout; the loop writes only alpha, the fourth byte of each
    // pixel.
    std::vector<unsigned char> disc(kSide * kSide * 4, 0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Maps pixel centres to the range -1 to 1: x = 0 gives about -0.984 and x = 63 about
            // 0.984.
            float dx = (static_cast<float>(x) + 0.5f) / kSide * 2.0f - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / kSide * 2.0f - 1.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = d >= 1.0f ? 0.0f : 1.0f - d * d;
            // Squaring lets the edge fade out gently: at d = 0.5, a is 0.75 and alpha is 0.5625 *
            // 255 + 0.5 = 143.9, stored as 143.
            disc[static_cast<size_t>((y * kSide + x) * 4 + 3)] = static_cast<unsigned char>(a * a * 255.0f + 0.5f);
        }
    m_blob = GlUploadRgba(kSide, kSide, disc.data());
}

unsigned GlTextures::Load(const std::string& file, std::string_view what)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // The size means nothing when ec is set, so that case is left to the check after opening.
    if (!ec && size > kMaxFileBytes) {
        Log::Error("renderer: the picture ", file, " (", what, ") is ", size, " bytes, too large; drawn plain");
        return m_white;
    }
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) {
        Log::Error("renderer: cannot open the picture ", file, " (", what, "); drawn plain");
        return m_white;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ImageLimits limits;
    limits.maxInputBytes = kMaxFileBytes;
    limits.maxWidth = kMaxTextureSide;
    limits.maxHeight = kMaxTextureSide;
    std::string error;
    auto image = ImageCodec::Decode(bytes, limits, &error);
    if (!image) {
        Log::Error("renderer: cannot decode the picture ", file, " (", what, "): ", error, "; drawn plain");
        return m_white;
    }
    return GlUploadRgba(image->width, image->height, image->pixels.data());
}

unsigned GlTextures::ForAsset(const std::string& assetPath)
{
    if (assetPath.empty())
        return m_white;
    auto it = m_byAsset.find(assetPath);
    if (it != m_byAsset.end())
        return it->second;
    unsigned tex = m_white;
    if (auto file = Resources::FindAsset(assetPath, {".png", ""}))
        tex = Load(file->string(), assetPath);
    else
        Log::Error("renderer: no picture ", assetPath, " under the assets folder; drawn plain");
    // A failure is remembered too, so the disk is not tried again for this path, and a picture
    // added later is not picked up.
    m_byAsset.emplace(assetPath, tex);
    return tex;
}

unsigned GlTextures::ForFile(const std::string& filePath)
{
    if (filePath.empty())
        return m_white;
    // Kept apart from the asset map, so one picture reached both ways is uploaded twice.
    auto it = m_byFile.find(filePath);
    if (it != m_byFile.end())
        return it->second;
    unsigned tex = Load(filePath, "sprite");
    m_byFile.emplace(filePath, tex);
    return tex;
}

} // namespace engine
