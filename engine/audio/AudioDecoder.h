#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// Samples of a clip in its own rate and channel count, read front to back.
class AudioDecoder {
  public:
    virtual ~AudioDecoder() = default;

    // By the clip's encoding; null with the reason when it cannot start.
    static std::unique_ptr<AudioDecoder> Open(const AudioClip& clip, std::string& error);

    virtual int channels() const = 0;
    virtual int rate() const = 0;
    // Up to `frames` interleaved frames: the count read, 0 at the end, -1 on
    // damaged data (error() tells why).
    virtual std::int64_t Read(float* interleaved, std::int64_t frames) = 0;
    virtual bool Seek(std::int64_t frame) = 0;

    const std::string& error() const { return error_; }

  protected:
    std::string error_;
};

}  // namespace engine
