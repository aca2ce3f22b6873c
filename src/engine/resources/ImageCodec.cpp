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

uint32_t BigEndian(std::span<const uint8_t> b, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

// The size in the IHDR chunk, which a PNG must start with.
bool PngSize(std::span<const uint8_t> b, uint32_t& w, uint32_t& h)
{
    if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
        return false;
    w = BigEndian(b, 16, 4);
    h = BigEndian(b, 20, 4);
    return true;
}

// The size in the first frame header (SOFn), walking the segments before it.
bool JpegSize(std::span<const uint8_t> b, uint32_t& w, uint32_t& h)
{
    size_t at = 2;
    while (at + 1 < b.size()) {
        if (b[at] != 0xff)
            return false;
        const uint8_t marker = b[at + 1];
        at += 2;
        if (marker == 0xff) {
            --at; // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7))
            continue; // no length
        if (marker == 0xd9 || marker == 0xda || at + 2 > b.size())
            return false; // image data or the end before any frame header
        const uint32_t length = BigEndian(b, at, 2);
        if (length < 2)
            return false;
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (length < 7 || at + 7 > b.size())
                return false;
            h = BigEndian(b, at + 3, 2);
            w = BigEndian(b, at + 5, 2);
            return true;
        }
        at += length;
    }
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
    // Read here rather than by the decoder, which refuses large sizes without saying why.
    uint32_t w = 0, h = 0;
    const bool found = IsPng(bytes) ? PngSize(bytes, w, h) : IsJpeg(bytes) && JpegSize(bytes, w, h);
    if (!found || w == 0 || h == 0 || w > INT32_MAX || h > INT32_MAX)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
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
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        Fail(error, "the image file is too large");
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
