/*
 * Builds a clip by testing the payload for WAV first and then for Ogg, and letting the matching
 * reader extract the header facts. Without those facts no clip is made.
 */
#include "engine/assets/AudioClip.h"

#include "engine/assets/VorbisReader.h"
#include "engine/assets/WavReader.h"

namespace engine {

AudioClip::AudioClip(std::string name, AudioInfo info, std::vector<std::uint8_t> bytes)
    : Asset(std::move(name)), info_(info), bytes_(std::move(bytes)) {}

std::unique_ptr<AudioClip> AudioClip::FromPayload(std::string name,
                                                  std::span<const std::uint8_t> payload,
                                                  std::string& error) {
    std::optional<AudioInfo> info;
    if (WavReader::LooksLikeWav(payload)) {
        info = WavReader::Read(payload, error);
    } else if (VorbisReader::LooksLikeOgg(payload)) {
        info = VorbisReader::Read(payload, error);
    } else {
        error = "audio payload is neither WAV nor Ogg";
    }
    if (!info) return nullptr;
    // The bytes are copied, so the clip does not depend on the payload's buffer.
    return std::make_unique<AudioClip>(std::move(name), *info,
                                       std::vector<std::uint8_t>(payload.begin(), payload.end()));
}

float AudioClip::length() const {
    // A zero or negative frequency gives 0 and avoids a division by zero. Otherwise 66150 samples
    // at 44100 give 1.5.
    if (info_.frequency <= 0) return 0;
    return float(double(info_.samples) / info_.frequency);
}

}  // namespace engine
