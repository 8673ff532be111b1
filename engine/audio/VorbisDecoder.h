/*
 * Declares the Vorbis decoder that MixStream can read through the AudioDecoder interface, with
 * Open as the way to get one.
 */
#pragma once

#include <span>

#include "engine/assets/VorbisFile.h"
#include "engine/audio/AudioDecoder.h"

namespace engine {

// Ogg Vorbis through libvorbisfile, the reference decoder, as floats.
class VorbisDecoder final : public AudioDecoder {
  public:
    static std::unique_ptr<VorbisDecoder> Open(std::span<const std::uint8_t> bytes,
                                               std::string& error);

    int channels() const override { return file_->channels(); }
    int rate() const override { return file_->rate(); }
    std::int64_t Read(float* interleaved, std::int64_t frames) override;
    // Frames count at the file's own rate, not the mix rate.
    bool Seek(std::int64_t frame) override { return file_->Seek(frame); }

  private:
    // Private, so file_ comes from Open and is not null.
    explicit VorbisDecoder(std::unique_ptr<VorbisFile> file) : file_(std::move(file)) {}
    std::unique_ptr<VorbisFile> file_;
};

}  // namespace engine
