/*
 * Turns a decoder's output into stereo at the mix rate, on demand. Read takes samples through
 * ReadStereo, which settles the channel count, and passes them straight on when the rates match or
 * through a libsamplerate converter when they differ. The converter path keeps unread input
 * between calls, so Seek has to clear that together with the converter's own history.
 */
#include "engine/audio/MixStream.h"

#include <samplerate.h>

#include <algorithm>

#include "engine/audio/MixFormat.h"

namespace engine {

namespace {
constexpr std::int64_t kChunkFrames = 4096;
}

MixStream::MixStream(std::unique_ptr<AudioDecoder> decoder) : decoder_(std::move(decoder)) {
    if (decoder_->rate() != kMixRate) {
        int code = 0;
        converter_ = src_new(SRC_SINC_MEDIUM_QUALITY, kMixChannels, &code);
    }
}

MixStream::~MixStream() {
    if (converter_) src_delete(converter_);
}

std::int64_t MixStream::ReadStereo(float* stereo, std::int64_t frames) {
    const int channels = decoder_->channels();
    if (channels == kMixChannels) return decoder_->Read(stereo, frames);
    wide_.resize(std::size_t(frames * channels));
    const std::int64_t n = decoder_->Read(wide_.data(), frames);
    for (std::int64_t i = 0; i < n; ++i) {
        const float* in = wide_.data() + i * channels;
        stereo[2 * i] = in[0];
        stereo[2 * i + 1] = channels == 1 ? in[0] : in[1];
    }
    return n;
}

std::int64_t MixStream::Read(float* stereo, std::int64_t frames) {
    if (!converter_) {
        std::int64_t done = 0;
        while (done < frames) {
            const std::int64_t n = ReadStereo(stereo + done * kMixChannels, frames - done);
            if (n < 0) return -1;
            if (n == 0) break;
            done += n;
        }
        return done;
    }
    const double ratio = double(kMixRate) / decoder_->rate();
    std::int64_t done = 0;
    while (done < frames) {
        // New input is fetched only when the old is used up, since the converter may stop partway
        // through a chunk once the output is full.
        if (inputAt_ * kMixChannels == input_.size() && !sourceEnded_) {
            input_.resize(kChunkFrames * kMixChannels);
            const std::int64_t n = ReadStereo(input_.data(), kChunkFrames);
            if (n < 0) return -1;
            input_.resize(std::size_t(n * kMixChannels));
            inputAt_ = 0;
            sourceEnded_ = n == 0;
        }
        SRC_DATA data{};
        data.data_in = input_.data() + inputAt_ * kMixChannels;
        data.input_frames = long(input_.size() / kMixChannels - inputAt_);
        data.data_out = stereo + done * kMixChannels;
        data.output_frames = long(frames - done);
        data.src_ratio = ratio;
        data.end_of_input = sourceEnded_ ? 1 : 0;
        if (const int code = src_process(converter_, &data); code != 0) return -1;
        inputAt_ += std::size_t(data.input_frames_used);
        done += data.output_frames_gen;
        // The converter holds back some frames for its filter, so after the source ends it is
        // called until it gives no more. Stopping at the source's end would cut the tail.
        if (sourceEnded_ && data.output_frames_gen == 0) break;
    }
    return done;
}

bool MixStream::Seek(std::int64_t mixFrame) {
    // Decoders seek in their own rate: mix frame 96000 of a 44100 Hz source is its frame 88200.
    // Fractions round down.
    const std::int64_t frame = mixFrame * decoder_->rate() / kMixRate;
    if (!decoder_->Seek(frame)) return false;
    if (converter_) src_reset(converter_);
    input_.clear();
    inputAt_ = 0;
    sourceEnded_ = false;
    return true;
}

bool MixStream::ReadAll(std::vector<float>& stereo) {
    for (;;) {
        const std::size_t at = stereo.size();
        stereo.resize(at + kChunkFrames * kMixChannels);
        const std::int64_t n = Read(stereo.data() + at, kChunkFrames);
        if (n < 0) return false;
        stereo.resize(at + std::size_t(n * kMixChannels));
        // Read falls short only at the end, so a short chunk, even an empty one, finishes the
        // loop.
        if (n < kChunkFrames) return true;
    }
}

}  // namespace engine
