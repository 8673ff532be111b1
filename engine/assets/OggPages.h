#pragma once

#include <cstdint>
#include <span>

namespace engine {

// The page layout of an Ogg file, walked page by page from the start.
struct OggPages {
    // The pages fill the file exactly and the last one ends the stream.
    bool complete = false;
    // The granule position of the last complete page that carries one, or -1.
    std::int64_t lastGranule = -1;

    static OggPages Scan(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
