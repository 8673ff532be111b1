#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/assets/AudioInfo.h"

namespace engine {

// RIFF/WAVE headers: integer PCM, IEEE float and the extensible variant of
// either. A data chunk that claims more than the file holds (streamed
// recordings write 0xFFFFFFFF) counts what is there.
class WavReader {
  public:
    static bool LooksLikeWav(std::span<const std::uint8_t> bytes);
    static std::optional<AudioInfo> Read(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace engine
