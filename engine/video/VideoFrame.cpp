/*
 * Flattens a frame, whose rows run bottom to top, into one string of bytes by walking each plane
 * from its last row to its first.
 */
#include "engine/video/VideoFrame.h"

namespace engine {

std::string TopDownBytes(const VideoFrame& frame) {
    std::string bytes;
    const int planes = frame.planar ? 3 : 1;
    for (int p = 0; p < planes; ++p) {
        const int w = frame.planar ? VideoFrame::PlaneWidth(frame.width, p) : frame.width;
        const int h = frame.planar ? VideoFrame::PlaneHeight(frame.height, p) : frame.height;
        const auto& pixels = frame.pixels[std::size_t(p)];
        // One plane of the wrong size empties the whole result. A planar 5 by 3 frame needs 15, 6
        // and 6 pixels.
        if (pixels.size() != std::size_t(w) * std::size_t(h)) return {};
        for (int y = h - 1; y >= 0; --y) {
            const Color32* row = pixels.data() + std::size_t(y) * std::size_t(w);
            for (int x = 0; x < w; ++x) {
                if (frame.planar) {
                    // A grey level is read from the red channel, one byte a pixel.
                    bytes.push_back(char(row[x].r));
                } else {
                    bytes.append({char(row[x].r), char(row[x].g), char(row[x].b), char(row[x].a)});
                }
            }
        }
    }
    return bytes;
}

}  // namespace engine
