// PNG decoding on chunk layouts a valid file may have, and on forged ones.

#include "engine/assets/PngDecoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Most significant byte first, as PNG stores its integers: 258 goes out as 0, 0, 1, 2.
void Put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

// The length counts the data alone, while the CRC covers type and data, so those two are joined in
// one buffer before the checksum is taken.
void Chunk(Bytes& out, const char* type, const Bytes& data) {
    Put32(out, std::uint32_t(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, std::uint32_t(crc32(0, body.data(), uInt(body.size()))));
}

Bytes Header(std::uint32_t width, std::uint32_t height, std::uint8_t depth = 8) {
    Bytes ihdr;
    Put32(ihdr, width);
    Put32(ihdr, height);
    ihdr.insert(ihdr.end(), {depth, 6, 0, 0, 0});  // RGBA, no interlace
    return ihdr;
}

// compressBound gives the worst-case size; compress then writes the real one to packedSize, and
// the cut to it keeps padding out of the chunks.
Bytes Packed(const Bytes& raw) {
    Bytes packed(compressBound(uLong(raw.size())));
    uLongf packedSize = uLongf(packed.size());
    compress(packed.data(), &packedSize, raw.data(), uLong(raw.size()));
    packed.resize(packedSize);
    return packed;
}

// A 2x1 RGBA image whose pixel data is split over the given IDAT sizes
// (0 for an empty chunk, -1 for the rest).
Bytes TwoPixels(const std::vector<int>& idatSizes) {
    // One row: filter byte 0 (none), then opaque red and half-transparent blue.
    const Bytes packed = Packed({0, 255, 0, 0, 255, 0, 0, 255, 128});

    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Chunk(png, "IHDR", Header(2, 1));
    std::size_t at = 0;
    for (int size : idatSizes) {
        // With {1, 0, -1, 0} the chunks carry one byte, none, all the remaining bytes, and none.
        // Fixed sizes must not add up to more than the packed size.
        const std::size_t n = size < 0 ? packed.size() - at : std::size_t(size);
        Chunk(png, "IDAT", Bytes(packed.begin() + long(at), packed.begin() + long(at + n)));
        at += n;
    }
    Chunk(png, "IEND", {});
    return png;
}

TEST(PngDecoderTest, EmptyAndSplitDataChunksDecodeTheSamePixels) {
    // The 1 cuts inside the two-byte zlib header, the 3 one byte after it.
    const std::vector<std::vector<int>> layouts{{-1}, {0, -1}, {0, 0, 3, -1}, {1, 0, -1, 0}};
    const Bytes expected{255, 0, 0, 255, 0, 0, 255, 128};
    for (const auto& layout : layouts) {
        std::string error;
        const auto image = PngDecoder::Decode(TwoPixels(layout), error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, 2);
        EXPECT_EQ(image->height, 1);
        EXPECT_EQ(image->rgba, expected);
    }
}

TEST(PngDecoderTest, SixteenBitChannelsKeepTheirHighByte) {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Chunk(png, "IHDR", Header(1, 1, 16));
    // Filter byte 0, then big-endian samples 0x8000, 0xFFFF, 0x0000 and 0xFFFF.
    Chunk(png, "IDAT", Packed({0, 0x80, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF}));
    Chunk(png, "IEND", {});
    std::string error;
    const auto image = PngDecoder::Decode(png, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->rgba, (Bytes{128, 255, 0, 255}));
}

TEST(PngDecoderTest, BrokenOrForgedFilesFailWithAReason) {
    Bytes truncated = TwoPixels({-1});
    // IEND takes 12 bytes, so removing 14 also takes two of the four IDAT checksum bytes.
    truncated.resize(truncated.size() - 14);  // no end chunk, half a checksum
    Bytes badCrc = TwoPixels({-1});
    // Signature 8, IHDR chunk 25, IDAT length and type 8: the first data byte is at 41. The stored
    // checksum stays, so it no longer matches.
    badCrc[41] ^= 0xFF;  // inside the data chunk
    Bytes huge{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Chunk(huge, "IHDR", Header(100000, 100000));
    Chunk(huge, "IDAT", {0x78, 0x9C});
    Chunk(huge, "IEND", {});
    const std::pair<Bytes, std::string> cases[] = {
        {{}, "empty image payload"},
        {{'G', 'I', 'F', '8'}, "PNG decode failed: "},
        {truncated, "PNG decode failed: "},
        {badCrc, "PNG decode failed: "},
        {huge, "image of 100000x100000 pixels is too large"},
    };
    for (const auto& [bytes, reason] : cases) {
        std::string error;
        EXPECT_FALSE(PngDecoder::Decode(bytes, error)) << reason;
        // Searching back from position 0 can only match a prefix, so the detail after the colon is
        // left free.
        EXPECT_EQ(error.rfind(reason, 0), 0u) << reason << " / " << error;
    }
}

}  // namespace
}  // namespace engine
