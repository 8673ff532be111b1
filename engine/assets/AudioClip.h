#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AudioInfo.h"

namespace engine {

// A sound file (WAV or Ogg Vorbis) with the facts read from its headers.
// Decoding to samples is the mixer's business; the clip keeps the file bytes.
class AudioClip final : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::AudioClip;

    AudioClip(std::string name, AudioInfo info, std::vector<std::uint8_t> bytes);
    std::string_view TypeName() const override { return "AudioClip"; }
    AssetKind kind() const override { return kKind; }

    // The format is told by the file's signature.
    static std::unique_ptr<AudioClip> FromPayload(std::string name,
                                                  std::span<const std::uint8_t> payload,
                                                  std::string& error);

    float length() const;  // seconds
    int channels() const { return info_.channels; }
    int frequency() const { return info_.frequency; }
    std::int64_t samples() const { return info_.samples; }
    AudioEncoding encoding() const { return info_.encoding; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    AudioInfo info_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
