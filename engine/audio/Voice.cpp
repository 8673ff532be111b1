/*
 * Plays one clip as a run of stereo blocks and smooths gain changes over them. Start picks the
 * whole decode, a stream or stated silence, and Next serves from whichever is set, advancing
 * position_ in mix frames. A stream that fails or loses its clip is reset, after which the voice
 * continues on the silence branch up to silentUntil_. The gain ramp is separate and works on
 * sample blocks whether or not they hold sound.
 */
#include "engine/audio/Voice.h"

#include <algorithm>

#include "engine/audio/MixFormat.h"
#include "engine/audio/MixKernels.h"

namespace engine {

namespace {
constexpr std::int64_t kChunkFrames = 4096;
}

std::unique_ptr<Voice> Voice::Start(AudioClip& clip, ClipStore& store) {
    std::unique_ptr<Voice> voice(new Voice(Ref<AudioClip>(&clip), store));
    if (ClipStore::DecodesWhole(clip)) {
        voice->whole_ = store.Whole(clip);
        return voice;
    }
    voice->stream_ = store.Stream(clip);
    if (!voice->stream_) {
        voice->silentUntil_ = ClipStore::StatedFrames(clip);
        return voice;
    }
    // Next can hold 4095 old frames plus a chunk, then append another once all are taken: 12287
    // frames, just under the 12288 reserved. A smaller reserve could move samples the caller still
    // holds.
    voice->chunk_.reserve(3 * kChunkFrames * kMixChannels);
    voice->ReadAhead();
    return voice;
}

// The stream is reset last because ReadAhead passes a reason that lives inside its decoder.
void Voice::FailStream(const std::string& reason) {
    if (AudioClip* clip = clip_.get()) {
        store_.ReportFailure(*clip, reason);
        silentUntil_ = ClipStore::StatedFrames(*clip);
    }
    stream_.reset();
}

// Appends a chunk while fewer than one is buffered. The buffer keeps room for
// three chunks, so frames already handed out never move.
void Voice::ReadAhead() {
    if (streamEnded_ || buffered() >= std::size_t(kChunkFrames)) return;
    const std::size_t at = chunk_.size();
    chunk_.resize(at + kChunkFrames * kMixChannels);
    const std::int64_t n = stream_->Read(chunk_.data() + at, kChunkFrames);
    if (n < 0) return FailStream(stream_->error());
    chunk_.resize(at + std::size_t(n * kMixChannels));
    // A stream of exactly 8192 frames gives two full chunks, and only a third read, returning 0,
    // marks the end.
    streamEnded_ = n < kChunkFrames;
}

bool Voice::atEnd() const {
    if (whole_) return position_ >= whole_->frames;
    // Holds even before Next or Seek has dropped the stream. A whole decode is shared by the
    // voice, so it plays on without its clip.
    if (stream_ && !clip_) return true;
    if (stream_) return streamEnded_ && buffered() == 0;
    return position_ >= silentUntil_;
}

void Voice::DropStreamOfDeadClip() {
    if (!stream_ || clip_) return;
    // The stream reads the clip's bytes: a clip that is gone ends its voices.
    stream_.reset();
    silentUntil_ = position_;
}

std::int64_t Voice::Next(std::int64_t frames, const float*& samples) {
    DropStreamOfDeadClip();
    samples = nullptr;
    std::int64_t n = 0;
    if (whole_) {
        n = std::min(frames, whole_->frames - position_);
        if (!whole_->silent) samples = whole_->samples.data() + position_ * kMixChannels;
    } else if (stream_) {
        // Frames handed out earlier are removed here, so a samples pointer from Next is good only
        // until the following Next or Seek.
        chunk_.erase(chunk_.begin(), chunk_.begin() + std::ptrdiff_t(chunkAt_ * kMixChannels));
        chunkAt_ = 0;
        ReadAhead();
        // The read failed and reset the stream, so this one repeat takes the silence branch from
        // the same position.
        if (!stream_) return Next(frames, samples);
        n = std::min<std::int64_t>(frames, std::int64_t(buffered()));
        samples = chunk_.data() + chunkAt_ * kMixChannels;
        chunkAt_ += std::size_t(n);
        // Read on now if this took the last buffered frame, so the end is known
        // with the frame that is last.
        if (buffered() == 0) ReadAhead();
    } else {
        n = std::min(frames, silentUntil_ - position_);
    }
    // position_ can lie past silentUntil_, for example after a seek in silence, which has no upper
    // bound. The negative remainder becomes 0, the end.
    n = std::max<std::int64_t>(n, 0);
    position_ += n;
    return n;
}

bool Voice::Seek(std::int64_t frame) {
    DropStreamOfDeadClip();
    frame = std::max<std::int64_t>(frame, 0);
    if (whole_) frame = std::min(frame, whole_->frames);
    if (stream_) {
        if (!stream_->Seek(frame)) return false;
        chunk_.clear();
        chunkAt_ = 0;
        streamEnded_ = false;
        ReadAhead();
    }
    position_ = frame;
    return true;
}

void GainRamp::Jump(float gain) {
    current_ = target_ = gain;
    left_ = 0;
}

void GainRamp::Aim(float gain) {
    // Repeating the same target must not restart the ramp, or a caller aiming before every block
    // would stretch it. A new target in mid-ramp starts from the current gain.
    if (gain == target_) return;
    target_ = gain;
    left_ = kFrames;
    step_ = (target_ - current_) / kFrames;
}

void GainRamp::Accumulate(float* out, const float* samples, std::int64_t frames) {
    std::int64_t i = 0;
    for (; left_ > 0 && i < frames; ++i) {
        // The last step sets the target itself, so rounding in the sums cannot keep the gain from
        // being exactly 0 or 1 in the tests below. Fading from 1 to 0 over a 512-frame block, 240
        // frames ramp and the other 272 are skipped.
        current_ = --left_ == 0 ? target_ : current_ + step_;
        if (samples) {
            out[2 * i] += samples[2 * i] * current_;
            out[2 * i + 1] += samples[2 * i + 1] * current_;
        }
    }
    if (!samples || current_ == 0) return;
    const auto n = std::size_t(frames - i) * 2;
    if (current_ == 1) {
        MixAdd(out + 2 * i, samples + 2 * i, n);
    } else {
        MixAddScaled(out + 2 * i, samples + 2 * i, current_, n);
    }
}

void GainRamp::Apply(float* samples, std::int64_t frames) {
    std::int64_t i = 0;
    for (; left_ > 0 && i < frames; ++i) {
        current_ = --left_ == 0 ? target_ : current_ + step_;
        samples[2 * i] *= current_;
        samples[2 * i + 1] *= current_;
    }
    if (current_ != 1) MixScale(samples + 2 * i, current_, std::size_t(frames - i) * 2);
}

}  // namespace engine
