#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color32.h"

namespace engine {

// One decoded picture, made ready for textures on the worker thread (rows
// bottom to top, as textures keep them), so showing it costs the main thread
// no copy: RGBA pixels, or with the 4:2:0 option the Y, U and V planes as grey
// levels (U and V at half size, rounded up).
struct VideoFrame {
    double time = 0;      // presentation time, seconds from the start
    double duration = 0;  // until the next frame
    int width = 0;
    int height = 0;
    bool planar = false;
    std::array<std::vector<Color32>, 3> pixels;  // [0] only, unless planar

    static int PlaneWidth(int width, int plane) { return plane == 0 ? width : (width + 1) / 2; }
    static int PlaneHeight(int height, int plane) { return plane == 0 ? height : (height + 1) / 2; }
};

// The picture's bytes in the order of FFmpeg's raw frames: rows top to
// bottom, RGBA, or the Y, U and V planes one after the other.
std::string TopDownBytes(const VideoFrame& frame);

}  // namespace engine
