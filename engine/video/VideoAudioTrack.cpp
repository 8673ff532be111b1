/*
 * Pulls decoded stereo sound from the decoder, resamples it to the playback rate and adds it to
 * the mixer's buffer. MixInto has Fill read ahead into pending_, interpolates from the fractional
 * position at_, then drops the frames it has passed. Whatever the decoder cannot deliver stays
 * silent.
 */
#include "engine/video/VideoAudioTrack.h"

#include <cmath>

#include "engine/audio/MixFormat.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

namespace {
constexpr auto kPacedWait = std::chrono::milliseconds(500);
}

void VideoAudioTrack::Clear() {
    pending_.clear();
    at_ = 0;
}

// Tops pending_ up to `frames` frames; false when the decoder has no more now.
bool VideoAudioTrack::Fill(std::size_t frames) {
    while (pending_.size() / kMixChannels < frames) {
        const std::size_t have = pending_.size() / kMixChannels;
        // Grown to the full size so the decoder can write in place, then cut back to what it
        // really delivered.
        pending_.resize(frames * kMixChannels);
        const std::int64_t n =
            decoder_->ReadAudio(pending_.data() + have * kMixChannels, std::int64_t(frames - have));
        pending_.resize((have + std::size_t(n)) * kMixChannels);
        if (n > 0) continue;
        // Only a paced track waits, and only while the decoder can still produce sound; otherwise
        // the mix goes on with what there is.
        if (!paced_ || decoder_->ended() || decoder_->stalled() ||
            decoder_->state() != VideoDecoder::State::Ready)
            return false;
        if (!decoder_->WaitForAudio(std::int64_t(frames - have), kPacedWait)) return false;
    }
    return true;
}

void VideoAudioTrack::MixInto(float* out, std::int64_t frames) {
    if (!playing_ || frames <= 0) return;
    gain_.Aim(volume_);
    // A rate of zero or below holds the read position still.
    const double step = rate_ > 0 ? rate_ : 0;
    // Frames needed from at_ on to make `frames` frames at this rate, plus one to interpolate.
    const auto needed = std::size_t(std::ceil(at_ + step * double(frames))) + 1;
    Fill(needed);
    const std::size_t have = pending_.size() / kMixChannels;
    scaled_.assign(std::size_t(frames) * kMixChannels, 0.0f);
    std::int64_t made = 0;
    // Whole positions at normal rate need no interpolation, so samples are copied unchanged.
    if (step == 1 && at_ == 0) {
        made = std::min<std::int64_t>(frames, std::int64_t(have));
        std::copy_n(pending_.begin(), made * kMixChannels, scaled_.begin());
        at_ = double(made);
    } else {
        for (; made < frames; ++made) {
            const auto i = std::size_t(at_);
            if (i + 1 >= have) break;
            const float t = float(at_ - double(i));
            for (int c = 0; c < kMixChannels; ++c) {
                const float a = pending_[i * kMixChannels + c],
                            b = pending_[(i + 1) * kMixChannels + c];
                scaled_[std::size_t(made) * kMixChannels + c] = a + (b - a) * t;
            }
            at_ += step;
        }
    }
    gain_.Accumulate(out, scaled_.data(), frames);
    // at_ can pass the end at high rates; the excess stays in it and is skipped in the next call.
    // In the example above at_ ends at 6.5, so 6 frames go and 0.5 remains.
    const auto used = std::min(std::size_t(at_), have);
    pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(used * kMixChannels));
    at_ -= double(used);
}

}  // namespace engine
