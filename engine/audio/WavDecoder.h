#pragma once

#include <span>

#include "engine/assets/AudioInfo.h"
#include "engine/audio/AudioDecoder.h"

namespace engine {

// WAV sample data as the header reader found it: unsigned 8-bit, signed 16,
// 24 and 32-bit integers, 32 and 64-bit floats.
class WavDecoder final : public AudioDecoder {
  public:
    static std::unique_ptr<WavDecoder> Open(std::span<const std::uint8_t> bytes,
                                            const AudioInfo& info, std::string& error);

    int channels() const override { return info_.channels; }
    int rate() const override { return info_.frequency; }
    std::int64_t Read(float* interleaved, std::int64_t frames) override;
    bool Seek(std::int64_t frame) override;

  private:
    WavDecoder(std::span<const std::uint8_t> data, const AudioInfo& info)
        : data_(data), info_(info) {}
    float Sample(const std::uint8_t* at) const;

    std::span<const std::uint8_t> data_;
    AudioInfo info_;
    std::int64_t frame_ = 0;
};

}  // namespace engine
