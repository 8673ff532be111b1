#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDecoder.h"

typedef struct SRC_STATE_tag SRC_STATE;

namespace engine {

// A decoder's samples in the mix format: mono doubled, the first two channels
// of wider layouts kept, other rates converted by libsamplerate as they are read.
class MixStream {
  public:
    explicit MixStream(std::unique_ptr<AudioDecoder> decoder);
    ~MixStream();
    MixStream(const MixStream&) = delete;
    MixStream& operator=(const MixStream&) = delete;

    // Up to `frames` stereo frames: the count made (less than asked only at the
    // end), or -1 on damaged data (error() tells why).
    std::int64_t Read(float* stereo, std::int64_t frames);
    // Back to the first frame, or to `mixFrame` frames of the mix rate in.
    bool Seek(std::int64_t mixFrame);
    // Every remaining frame.
    bool ReadAll(std::vector<float>& stereo);

    int sourceRate() const { return decoder_->rate(); }
    const std::string& error() const { return decoder_->error(); }

  private:
    std::int64_t ReadStereo(float* stereo, std::int64_t frames);

    std::unique_ptr<AudioDecoder> decoder_;
    SRC_STATE* converter_ = nullptr;
    std::vector<float> wide_;   // the decoder's own channels
    std::vector<float> input_;  // stereo at the source rate, waiting for the converter
    std::size_t inputAt_ = 0;   // frames of input_ already taken
    bool sourceEnded_ = false;
};

}  // namespace engine
