#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "engine/audio/MixInput.h"
#include "engine/audio/Voice.h"

namespace engine {

class VideoDecoder;

// A video's sound as a streaming input of the mixer, at the player's volume.
// At a rate other than 1 it is read faster or slower (the pitch follows, as a
// tape's would). Paced (the simulated clock), it waits for the decoder
// rather than play silence, so runs mix the same samples.
class VideoAudioTrack final : public MixInput {
  public:
    VideoAudioTrack(std::shared_ptr<VideoDecoder> decoder, bool paced)
        : decoder_(std::move(decoder)), paced_(paced) {}

    void MixInto(float* out, std::int64_t frames) override;
    void SetPlaying(bool playing) { playing_ = playing; }
    void SetVolume(float volume) { volume_ = volume; }
    void SetRate(double rate) { rate_ = rate; }
    // A seek: what was read ahead is dropped.
    void Clear();

  private:
    bool Fill(std::size_t frames);

    std::shared_ptr<VideoDecoder> decoder_;
    bool paced_;
    bool playing_ = false;
    float volume_ = 1;
    double rate_ = 1;
    double at_ = 0;               // read position in pending_, frames (fractional at other rates)
    std::vector<float> pending_;  // decoded frames not fully played
    std::vector<float> scaled_;
    GainRamp gain_;
};

}  // namespace engine
