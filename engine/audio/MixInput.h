#pragma once

#include <cstdint>

namespace engine {

// A sound the mixer pulls from besides its sources (a video's audio track):
// each render adds its next `frames` stereo frames at 48 kHz to `out`.
class MixInput {
  public:
    virtual ~MixInput() = default;
    virtual void MixInto(float* out, std::int64_t frames) = 0;
};

}  // namespace engine
