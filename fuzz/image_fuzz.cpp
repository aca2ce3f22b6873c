// Any bytes through the image decoder: it must refuse or decode, never crash,
// read out of bounds or leak; what it decodes must survive a PNG round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/resources/ImageCodec.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::ImageLimits limits;
    limits.maxWidth = 512;
    limits.maxHeight = 512;
    std::string error;
    std::optional<engine::ImageRGBA8> image = engine::ImageCodec::Decode({data, size}, limits, &error);
    if (!image) {
        if (error.empty())
            std::abort();
        return 0;
    }
    if (image->width <= 0 || image->height <= 0 || image->width > 512 || image->height > 512 ||
        image->pixels.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4)
        std::abort();
    std::optional<std::vector<uint8_t>> png = engine::ImageCodec::EncodePng(*image);
    if (!png)
        std::abort();
    engine::ImageLimits roomy = limits;
    roomy.maxInputBytes = UINT64_MAX;
    std::optional<engine::ImageRGBA8> back = engine::ImageCodec::Decode(*png, roomy);
    if (!back || back->pixels != image->pixels)
        std::abort();
    return 0;
}
