#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture;

// PNG files of textures through libpng: 8-bit RGBA, rows flipped from the
// texture's bottom-to-top order to the file's top-to-bottom.
struct PngWriter {
    static constexpr int kCompressionLevel = 6;

    // opaque: alpha written as 255 (screens, whose alpha means nothing).
    static std::vector<std::uint8_t> Encode(const Texture& texture, bool opaque,
                                            std::string& error);
    // Written to a temporary name beside path, then renamed over it; on a
    // failure the old file stays whole and error says why.
    static bool Write(const Texture& texture, const std::string& path, bool opaque,
                      std::string& error);
};

}  // namespace engine
