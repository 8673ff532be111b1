#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/ClipStore.h"

namespace engine {

// One playing of a clip in the mix format: a cached whole decode, a stream
// read a chunk ahead (so its end is known as soon as its last frame is
// handed out), or silence for a clip that does not decode.
class Voice {
  public:
    static std::unique_ptr<Voice> Start(AudioClip& clip, ClipStore& store);

    // The next frames, at most `frames`: their count and their samples (null
    // for silence). 0 only at the end.
    std::int64_t Next(std::int64_t frames, const float*& samples);
    bool atEnd() const;
    bool Seek(std::int64_t frame);
    std::int64_t position() const { return position_; }

  private:
    Voice(Ref<AudioClip> clip, ClipStore& store) : clip_(std::move(clip)), store_(store) {}
    std::size_t buffered() const { return chunk_.size() / 2 - chunkAt_; }
    void ReadAhead();
    void DropStreamOfDeadClip();
    void FailStream(const std::string& reason);

    Ref<AudioClip> clip_;
    ClipStore& store_;
    std::shared_ptr<const DecodedClip> whole_;
    std::unique_ptr<MixStream> stream_;
    std::vector<float> chunk_;  // stream frames read ahead; never reallocated
    std::size_t chunkAt_ = 0;   // frames of chunk_ handed out
    bool streamEnded_ = false;
    std::int64_t silentUntil_ = 0;  // a failed stream: silence up to its stated length
    std::int64_t position_ = 0;
};

// A gain that moves to a new value over 5 ms instead of jumping.
class GainRamp {
  public:
    static constexpr int kFrames = 240;  // 5 ms at 48 kHz

    void Jump(float gain);
    void Aim(float gain);
    float current() const { return current_; }
    // out += samples * gain for `frames` stereo frames; null samples only move the ramp.
    void Accumulate(float* out, const float* samples, std::int64_t frames);
    // samples *= gain in place.
    void Apply(float* samples, std::int64_t frames);

  private:
    float current_ = 1;
    float target_ = 1;
    float step_ = 0;
    int left_ = 0;
};

}  // namespace engine
