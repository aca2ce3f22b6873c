#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Pixels in memory: rows top to bottom, 4 bytes a pixel (red, green, blue, alpha).
struct ImageRGBA8 {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// Caps on an image from outside (a download, a cached file), checked from its
// header before a single pixel is decoded.
struct ImageLimits {
    uint64_t maxInputBytes = 4u << 20;
    int maxWidth = 2048;
    int maxHeight = 2048;
};

// PNG and JPEG decoding to RGBA8 and PNG encoding. Any other format, a broken
// file or one over the caps is refused with a reason; nothing here throws.
class ImageCodec {
public:
    static std::optional<ImageRGBA8> Decode(std::span<const uint8_t> bytes, const ImageLimits& limits = {},
                                            std::string* error = nullptr);
    // Width and height from the header alone; none when it is not a PNG or JPEG.
    static bool ReadSize(std::span<const uint8_t> bytes, int& width, int& height);
    // None for an empty image or one whose pixel count does not match its size.
    static std::optional<std::vector<uint8_t>> EncodePng(const ImageRGBA8& image);
};

} // namespace engine
