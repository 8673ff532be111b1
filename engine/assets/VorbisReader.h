#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/assets/AudioInfo.h"

namespace engine {

// Ogg Vorbis headers, through libvorbisfile: channels, rate and stream length.
class VorbisReader {
  public:
    static bool LooksLikeOgg(std::span<const std::uint8_t> bytes);
    static std::optional<AudioInfo> Read(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace engine
