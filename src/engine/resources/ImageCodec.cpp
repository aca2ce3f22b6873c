#include "engine/resources/ImageCodec.hpp"

#include <cstring>

// Debian's libstb carries the compiled code; these are the declarations only.
#include <stb_image.h>
#include <stb_image_write.h>
#include <zlib.h>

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

// Bytes of filtered scan lines a PNG of this header inflates to, or 0 for a
// header the decoder would refuse anyway.
uint64_t PngRawBytes(std::span<const uint8_t> b)
{
    if (b.size() < 29)
        return 0;
    const uint64_t w = BigEndian(b, 16, 4), h = BigEndian(b, 20, 4);
    const uint32_t depth = b[24], type = b[25], interlace = b[28];
    uint32_t channels = 0;
    switch (type) {
    case 0: channels = 1; break;
    case 2: channels = 3; break;
    case 3: channels = 1; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: return 0;
    }
    const uint64_t bits = static_cast<uint64_t>(channels) * depth;
    auto lines = [bits](uint64_t pw, uint64_t ph) { return pw == 0 || ph == 0 ? 0 : ph * (1 + (pw * bits + 7) / 8); };
    if (interlace == 0)
        return lines(w, h);
    // Adam7: seven reduced images, each with its own filtered lines.
    static constexpr int kPass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                        {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    uint64_t total = 0;
    for (const auto& p : kPass) {
        const uint64_t pw = w > static_cast<uint64_t>(p[0]) ? (w - p[0] + p[2] - 1) / p[2] : 0;
        const uint64_t ph = h > static_cast<uint64_t>(p[1]) ? (h - p[1] + p[3] - 1) / p[3] : 0;
        total += lines(pw, ph);
    }
    return total;
}

// Inflates the image data into a small scratch buffer, counting: a stream
// that inflates past what its header needs is refused before the decoder,
// which would keep all of it in memory, ever sees it. Memory stays at the
// scratch buffer; time at what the header allows.
bool PngInflatesWithin(std::span<const uint8_t> b, uint64_t allowed, std::string* error)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return Fail(error, "the image data cannot be checked");
    uint8_t scratch[16384];
    uint64_t produced = 0;
    bool ended = false, broken = false;
    size_t at = 8;
    while (!ended && !broken && at + 12 <= b.size()) {
        const uint32_t length = BigEndian(b, at, 4);
        if (length > b.size() - at - 12)
            break; // cut short: the decoder says how
        const bool idat = std::memcmp(b.data() + at + 4, "IDAT", 4) == 0;
        if (std::memcmp(b.data() + at + 4, "IEND", 4) == 0)
            break;
        if (idat) {
            z.next_in = const_cast<Bytef*>(b.data() + at + 8);
            z.avail_in = length;
            while (z.avail_in > 0 && !ended) {
                z.next_out = scratch;
                z.avail_out = sizeof scratch;
                const int rc = inflate(&z, Z_NO_FLUSH);
                produced += sizeof scratch - z.avail_out;
                if (produced > allowed) {
                    inflateEnd(&z);
                    return Fail(error, StrCat("the image data inflates past the ", allowed,
                                              " bytes its header needs"));
                }
                if (rc == Z_STREAM_END)
                    ended = true;
                else if (rc != Z_OK) {
                    broken = rc != Z_BUF_ERROR || z.avail_in > 0;
                    break;
                }
            }
        }
        at += 12 + static_cast<size_t>(length);
    }
    inflateEnd(&z);
    return true; // a broken stream is left to the decoder to report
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
    if (IsPng(bytes)) {
        const uint64_t raw = PngRawBytes(bytes);
        if (raw == 0) {
            Fail(error, "the image header cannot be read");
            return std::nullopt;
        }
        if (!PngInflatesWithin(bytes, raw, error))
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
