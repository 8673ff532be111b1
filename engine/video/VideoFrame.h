#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// One decoded picture, rows top to bottom without padding: RGBA pixels, or
// with the 4:2:0 option the Y, U and V planes (U and V at half size, rounded up).
struct VideoFrame {
    double time = 0;      // presentation time, seconds from the start
    double duration = 0;  // until the next frame
    int width = 0;
    int height = 0;
    bool planar = false;
    std::vector<std::uint8_t> rgba;
    std::array<std::vector<std::uint8_t>, 3> planes;
};

}  // namespace engine
