/*
 * Feeds ImageCodec with images built in memory and checks the decoded pixels or the reason for a
 * refusal. The helpers write PNG and JPEG bytes by hand, so a header can claim a size that its
 * data does not match, which an ordinary encoder would not produce. Valid files go through a round
 * trip or a comparison with known colours. The refused ones are matched by part of their error
 * text, which tells a refusal by the header from a failure while decoding.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>


#include <stb_image_write.h>
#include <zlib.h>

#include "engine/resources/ImageCodec.hpp"

using namespace engine;

namespace {

// The CRC-32 that ends a PNG chunk, computed bit by bit: it starts from all ones and is inverted
// at the end. The mask 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so
// the polynomial is applied without a branch.
uint32_t Crc32(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes the highest byte first, the byte order of PNG: 13 becomes 00 00 00 0d.
void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// A PNG made of its signature and an IHDR chunk only: the header claims a size,
// and no pixel data follows.
std::vector<uint8_t> PngHeaderOnly(uint32_t width, uint32_t height, uint8_t interlace = 0)
{
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> chunk = {'I', 'H', 'D', 'R'};
    PutU32(chunk, width);
    PutU32(chunk, height);
    chunk.insert(chunk.end(), {8, 6, 0, 0, interlace}); // 8-bit RGBA
    // The length counts the data alone: 4 bytes of width, 4 of height and 5 of settings. The
    // checksum below covers the chunk type as well, so the type is kept in the same buffer as the
    // data.
    PutU32(png, 13);
    png.insert(png.end(), chunk.begin(), chunk.end());
    PutU32(png, Crc32(chunk.data(), chunk.size()));
    return png;
}

void PutChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data)
{
    // Reads exactly four characters, so the type must have at least that many.
    std::vector<uint8_t> chunk(type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    PutU32(png, static_cast<uint32_t>(data.size()));
    png.insert(png.end(), chunk.begin(), chunk.end());
    PutU32(png, Crc32(chunk.data(), chunk.size()));
}

// An 8-bit RGBA PNG of the given header whose image data is `zeroBytes` zero
// bytes, deflated: a 1x1 header over megabytes of data is an inflation bomb.
std::vector<uint8_t> PngOverZeros(uint32_t width, uint32_t height, size_t zeroBytes, uint8_t interlace = 0)
{
    std::vector<uint8_t> png = PngHeaderOnly(width, height, interlace);
    std::vector<uint8_t> deflated;
    z_stream z{};
    EXPECT_EQ(deflateInit(&z, 9), Z_OK);
    // One block of zeros is fed again and again, so 64 MB of image data never has to be in memory
    // at once.
    std::vector<uint8_t> zeros(1 << 20, 0), out(1 << 16);
    size_t left = zeroBytes;
    int flush = Z_NO_FLUSH;
    do {
        const size_t n = std::min(left, zeros.size());
        left -= n;
        // The last block carries Z_FINISH, which makes zlib write the end of the stream. With
        // zeroBytes at 0 the loop still runs once and yields a valid empty stream.
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = zeros.data();
        z.avail_in = static_cast<uInt>(n);
        // A completely filled output buffer may mean that more is waiting, so deflate is called
        // again until it leaves some room. Moving on earlier would drop compressed bytes.
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, flush);
            deflated.insert(deflated.end(), out.data(), out.data() + (out.size() - z.avail_out));
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&z);
    PutChunk(png, "IDAT", deflated);
    PutChunk(png, "IEND", {});
    return png;
}

// A JPEG start and a frame header claiming a size, with nothing after it.
std::vector<uint8_t> JpegHeaderOnly(uint16_t width, uint16_t height)
{
    // The frame header stores the height before the width, both with the high byte first: 60000 is
    // written as ea 60.
    return {0xff, 0xd8, 0xff, 0xc0, 0x00, 0x11, 0x08, static_cast<uint8_t>(height >> 8), static_cast<uint8_t>(height),
            static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(width), 0x03, 0x01, 0x11, 0x00, 0x02, 0x11, 0x01,
            0x03, 0x11, 0x01};
}

// The channels follow different formulas, so swapped channels or mixed up rows show in a
// comparison. The casts wrap large values: green in row 4 is 364 - 256 = 108. Alpha falls with x,
// so a codec that forced it to 255 would be caught.
ImageRGBA8 Pattern(int w, int h)
{
    ImageRGBA8 image{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.pixels.insert(image.pixels.end(), {static_cast<uint8_t>(x * 37), static_cast<uint8_t>(y * 91),
                                                     static_cast<uint8_t>((x ^ y) * 13), static_cast<uint8_t>(255 - x)});
    return image;
}

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

} // namespace

TEST(ImageCodec, PngRoundTripKeepsEveryPixelAndAlpha)
{
    ImageRGBA8 image = Pattern(7, 5);
    std::optional<std::vector<uint8_t>> png = ImageCodec::EncodePng(image);
    ASSERT_TRUE(png);
    std::string error;
    std::optional<ImageRGBA8> back = ImageCodec::Decode(*png, {}, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 7);
    EXPECT_EQ(back->height, 5);
    EXPECT_EQ(back->pixels, image.pixels);
}

TEST(ImageCodec, JpegDecodesToOpaqueRgba)
{
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 16 * 8; ++i)
        rgb.insert(rgb.end(), {200, 40, 90});
    std::vector<uint8_t> jpeg;
    // The writer may hand over the file in several pieces, so the callback appends to the vector
    // passed as its context.
    auto append = [](void* ctx, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(ctx);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    ASSERT_TRUE(stbi_write_jpg_to_func(append, &jpeg, 16, 8, 3, rgb.data(), 95));

    std::optional<ImageRGBA8> image = ImageCodec::Decode(jpeg);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    ASSERT_EQ(image->pixels.size(), 16u * 8u * 4u);
    // JPEG is lossy, so the colours may be off by up to 6. Alpha is compared exactly because the
    // format has none and the decoder has to fill it in.
    EXPECT_NEAR(image->pixels[0], 200, 6);
    EXPECT_NEAR(image->pixels[1], 40, 6);
    EXPECT_NEAR(image->pixels[2], 90, 6);
    EXPECT_EQ(image->pixels[3], 255);
}

TEST(ImageCodec, RefusesWhatIsNotASmallPngOrJpeg)
{
    // Cutting the file in half leaves the header whole, so the size checks pass and the failure
    // comes from decoding.
    std::vector<uint8_t> truncated = *ImageCodec::EncodePng(Pattern(64, 64));
    truncated.resize(truncated.size() / 2);
    ImageLimits tight;
    tight.maxInputBytes = 64;

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        ImageLimits limits;
        const char* error;
    };
    // A width of 2049 is over the cap while 2048 by 2048 gets past it and fails later, which pins
    // the edge. The byte counts are rows times one filter byte plus 4 per pixel: 1x1 needs 1 + 4 =
    // 5, and 3x2 needs 2 * (1 + 12) = 26, so 27 is one too many.
    const Case cases[] = {
        // Refused from the header alone: with no pixel data, trying to decode would fail otherwise.
        {"png header of 100000x100000", PngHeaderOnly(100000, 100000), {}, "100000x100000 is over the cap"},
        {"png one column too wide", PngHeaderOnly(2049, 1), {}, "over the cap"},
        {"jpeg header of 60000x60000", JpegHeaderOnly(60000, 60000), {}, "over the cap"},
        {"png within the caps but no pixels", PngHeaderOnly(2048, 2048), {}, "cannot be decoded"},
        {"truncated png", truncated, {}, "cannot be decoded"},
        {"html page", Bytes("<!DOCTYPE html><html><body>Not found</body></html>"), {}, "not a PNG or JPEG"},
        {"gif", Bytes("GIF89a\x01\x00\x01\x00\x00\x00\x00;"), {}, "not a PNG or JPEG"},
        {"empty", {}, {}, "not a PNG or JPEG"},
        {"file over the byte cap", *ImageCodec::EncodePng(Pattern(8, 8)), tight, "bytes is over the cap of 64"},
        // 1x1 needs 5 bytes of scan line; this one inflates to 64 MB from some 64 KB.
        {"inflation bomb", PngOverZeros(1, 1, 64u << 20), {}, "inflates past the 5 bytes its header needs"},
        {"one byte too many", PngOverZeros(3, 2, 2 * 13 + 1), {}, "inflates past the 26 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(ImageCodec::Decode(c.bytes, c.limits, &error));
        // Matching the reason as well keeps a case from passing because it was refused for
        // something else.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(ImageCodec, EncodeRefusesImagesThatDoNotAddUp)
{
    EXPECT_FALSE(ImageCodec::EncodePng(ImageRGBA8{}));
    ImageRGBA8 shortRow = Pattern(4, 4);
    // A 4x4 image needs 64 bytes, and this leaves 63.
    shortRow.pixels.pop_back();
    EXPECT_FALSE(ImageCodec::EncodePng(shortRow));
    // Two negative sides have a positive product, so looking at the area alone would not reveal
    // them.
    EXPECT_FALSE(ImageCodec::EncodePng(ImageRGBA8{-2, -2, {}}));
}

TEST(ImageCodec, ImageDataOfExactlyTheHeadersSizeDecodes)
{
    // Zero filter bytes and zero pixels: a transparent black image.
    std::optional<ImageRGBA8> image = ImageCodec::Decode(PngOverZeros(3, 2, 2 * 13), {});
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    // Four bytes for each of the six pixels: the filter byte of each row is consumed and does not
    // reach the output.
    EXPECT_EQ(image->pixels, std::vector<uint8_t>(3 * 2 * 4, 0));
    // Interlaced, the seven passes' lines count: 343 bytes for 9x9 RGBA.
    std::string error;
    // Stored row by row, 9x9 would take 9 * 37 = 333 bytes. The passes of interlacing split it
    // into more and shorter lines, each with a filter byte of its own: 18 + 10 + 13 + 27 + 42 + 85
    // + 148 = 343. A limit worked out for plain rows would refuse this valid file.
    std::optional<ImageRGBA8> interlaced = ImageCodec::Decode(PngOverZeros(9, 9, 343, 1), {}, &error);
    ASSERT_TRUE(interlaced) << error;
    EXPECT_EQ(interlaced->width, 9);
    EXPECT_FALSE(ImageCodec::Decode(PngOverZeros(9, 9, 344, 1), {}, &error));
    EXPECT_NE(error.find("inflates past the 343 bytes"), std::string::npos) << error;
}
