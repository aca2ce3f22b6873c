#include "engine/resources/ImageCodec.hpp"

#include <cstring>

// Debian's libstb carries the compiled code; these are the declarations only.
#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/StrCat.hpp"

namespace engine {

namespace {

bool IsPng(std::span<const uint8_t> b)
{
    static constexpr uint8_t kMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return b.size() >= 8 && std::memcmp(b.data(), kMagic, 8) == 0;
}

bool IsJpeg(std::span<const uint8_t> b) { return b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff; }

bool Fail(std::string* error, std::string reason)
{
    if (error)
        *error = std::move(reason);
    return false;
}

void AppendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

} // namespace

bool ImageCodec::ReadSize(std::span<const uint8_t> bytes, int& width, int& height)
{
    if ((!IsPng(bytes) && !IsJpeg(bytes)) || bytes.size() > static_cast<size_t>(INT32_MAX))
        return false;
    int comp = 0;
    return stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &comp) == 1 &&
           width > 0 && height > 0;
}

std::optional<ImageRGBA8> ImageCodec::Decode(std::span<const uint8_t> bytes, const ImageLimits& limits,
                                             std::string* error)
{
    if (bytes.size() > limits.maxInputBytes) {
        Fail(error, StrCat("image file of ", bytes.size(), " bytes is over the cap of ", limits.maxInputBytes));
        return std::nullopt;
    }
    if (!IsPng(bytes) && !IsJpeg(bytes)) {
        Fail(error, "not a PNG or JPEG image");
        return std::nullopt;
    }
    int w = 0, h = 0;
    if (!ReadSize(bytes, w, h)) {
        Fail(error, "the image header cannot be read");
        return std::nullopt;
    }
    if (w > limits.maxWidth || h > limits.maxHeight) {
        Fail(error, StrCat("image of ", w, "x", h, " is over the cap of ", limits.maxWidth, "x", limits.maxHeight));
        return std::nullopt;
    }
    int dw = 0, dh = 0, comp = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &dw, &dh, &comp, 4);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        Fail(error, StrCat("the image cannot be decoded: ", why ? why : "unknown reason"));
        return std::nullopt;
    }
    // The decoder must agree with the header the caps were checked against.
    if (dw != w || dh != h) {
        stbi_image_free(pixels);
        Fail(error, "the image's size changed while decoding");
        return std::nullopt;
    }
    ImageRGBA8 image;
    image.width = w;
    image.height = h;
    image.pixels.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return image;
}

std::optional<std::vector<uint8_t>> ImageCodec::EncodePng(const ImageRGBA8& image)
{
    if (image.width <= 0 || image.height <= 0 || image.width > INT32_MAX / 4 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return std::nullopt;
    std::vector<uint8_t> out;
    if (!stbi_write_png_to_func(&AppendBytes, &out, image.width, image.height, 4, image.pixels.data(), image.width * 4))
        return std::nullopt;
    return out;
}

} // namespace engine
