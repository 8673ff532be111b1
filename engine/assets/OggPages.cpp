/*
 * Walks an Ogg file from page to page by the lengths in their headers, without decoding any audio,
 * to find the last granule position and whether the stream is whole.
 */
#include "engine/assets/OggPages.h"

#include <cstring>

namespace engine {

namespace {

constexpr std::size_t kHeader = 27;
constexpr std::uint8_t kEndOfStream = 0x04;

// Reads bytes 6 to 13 as little-endian, highest byte first: 01 02 followed by zeros gives 513. All
// FF bytes give -1, meaning no granule.
std::int64_t GranuleAt(const std::uint8_t* header) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = value << 8 | header[6 + i];
    return std::int64_t(value);
}

}  // namespace

OggPages OggPages::Scan(std::span<const std::uint8_t> bytes) {
    OggPages pages;
    std::size_t at = 0;
    bool lastEnds = false;
    // The subtraction cannot wrap, since at only advances by lengths already checked against the
    // remaining bytes.
    while (bytes.size() - at >= kHeader && std::memcmp(bytes.data() + at, "OggS", 4) == 0) {
        const std::uint8_t* header = bytes.data() + at;
        const std::size_t segments = header[26];
        if (bytes.size() - at < kHeader + segments) break;
        std::size_t length = kHeader + segments;
        // Segment sizes of 255 and 10 give 27 + 2 + 265 = 294 bytes.
        for (std::size_t i = 0; i < segments; ++i) length += header[kHeader + i];
        if (bytes.size() - at < length) break;  // cut inside this page
        if (const std::int64_t granule = GranuleAt(header); granule >= 0) {
            pages.lastGranule = granule;
        }
        lastEnds = (header[5] & kEndOfStream) != 0;
        at += length;
    }
    // Trailing bytes leave at short of the size, and empty input has no ending page, so both are
    // incomplete.
    pages.complete = at == bytes.size() && lastEnds;
    return pages;
}

}  // namespace engine
