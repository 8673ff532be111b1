#include "engine/audio/AudioDecoder.h"

#include "engine/assets/AudioClip.h"
#include "engine/assets/WavReader.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/audio/WavDecoder.h"

namespace engine {

std::unique_ptr<AudioDecoder> AudioDecoder::Open(const AudioClip& clip, std::string& error) {
    const std::span<const std::uint8_t> bytes = clip.bytes();
    if (clip.encoding() == AudioEncoding::Vorbis) return VorbisDecoder::Open(bytes, error);
    // The WAV facts are read again from the bytes: the clip's own may have
    // been made by code without them.
    auto info = WavReader::Read(bytes, error);
    if (!info) return nullptr;
    return WavDecoder::Open(bytes, *info, error);
}

}  // namespace engine
