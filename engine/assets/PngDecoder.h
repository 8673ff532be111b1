#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes per pixel
};

// PNG only. Refuses images above kMaxPixels before allocating for them, so a
// forged header cannot ask for gigabytes.
class PngDecoder {
  public:
    static constexpr std::int64_t kMaxSide = 16384;
    static constexpr std::int64_t kMaxPixels = 64LL * 1024 * 1024;

    static std::optional<DecodedImage> Decode(std::span<const std::uint8_t> png,
                                              std::string& error);
};

}  // namespace engine
