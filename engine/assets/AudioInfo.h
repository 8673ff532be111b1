#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

enum class AudioEncoding { Pcm, Float, Vorbis };

// What a sound file says about itself, before any decoding.
struct AudioInfo {
    AudioEncoding encoding = AudioEncoding::Pcm;
    int channels = 0;
    int frequency = 0;         // sample frames per second
    std::int64_t samples = 0;  // sample frames (one per channel group)
    int bitsPerSample = 0;     // 0 for Vorbis
    // WAV only: where the sample data starts and the bytes of one frame.
    std::size_t dataOffset = 0;
    int blockAlign = 0;
};

}  // namespace engine
