#pragma once

#include <cstdint>

namespace engine {

// The mixer's one format: interleaved stereo floats at 48 kHz.
inline constexpr int kMixRate = 48000;
inline constexpr int kMixChannels = 2;

// Frames of `frames` at `rate` once converted to the mix rate, rounded up.
inline std::int64_t MixFramesFor(std::int64_t frames, int rate) {
    if (rate <= 0 || frames <= 0) return 0;
    return (frames * kMixRate + rate - 1) / rate;
}

}  // namespace engine
