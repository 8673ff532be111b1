#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color32.h"

namespace engine::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// A PNG of width x height; pixels given top row first, as images are drawn.
Bytes MakePng(int width, int height, const std::vector<Color32>& topDownPixels);

struct WavShape {
    std::uint16_t format = 1;  // 1 PCM, 3 float, 0xFFFE extensible
    std::uint16_t channels = 2;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::uint32_t frames = 11025;
    std::uint16_t innerFormat = 1;  // for extensible
    bool leadingListChunk = true;   // a chunk the reader must skip
};
Bytes MakeWav(const WavShape& shape);

// A scratch directory removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string File(std::string_view name) const { return (path_ / name).string(); }
    void Write(std::string_view name, const Bytes& bytes) const;

  private:
    std::filesystem::path path_;
};

}  // namespace engine::test
