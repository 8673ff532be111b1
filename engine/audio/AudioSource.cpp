/*
 * Drives one voice through the states Stopped, Playing and Paused. Play creates the voice and
 * queues the source on the mixer, which then pulls samples through MixInto until it returns false.
 * The position lives in voice_ while there is one, otherwise in startAt_, which the next Play uses
 * up.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/MixFormat.h"
#include "engine/core/Player.h"
#include "engine/platform/Console.h"

namespace engine {

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == clip_.get()) return;
    // Stop also clears startAt_, so a start time has to be set after the clip.
    Stop();
    clip_ = clip;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
    AudioClip* clip = clip_.get();
    if (!clip) return;
    Player* player = Player::Current();
    if (!player) {
        Console::Warning("AudioSource.Play without a running Player");
        return;
    }
    AudioMixer& mixer = player->System<AudioMixer>();
    // A fresh voice every time: Play on a playing or paused source starts over.
    voice_ = Voice::Start(*clip, mixer.clips());
    if (startAt_ > 0) voice_->Seek(std::exchange(startAt_, 0));
    gain_.Jump(gainTarget());
    state_ = State::Playing;
    mixer.Queue(*this);
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    voice_.reset();
    startAt_ = 0;
}

void AudioSource::Pause() {
    // The voice stays and keeps the position; the mixer drops the source when it next asks for
    // samples.
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::Resume() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    if (Player* player = Player::Current()) player->System<AudioMixer>().Queue(*this);
}

std::int64_t AudioSource::timeSamples() const {
    return voice_ ? voice_->position() : startAt_;
}

void AudioSource::SetTimeSamples(std::int64_t frames) {
    frames = std::max<std::int64_t>(frames, 0);
    if (voice_) {
        voice_->Seek(frames);
    } else {
        startAt_ = frames;
    }
}

double AudioSource::time() const {
    return double(timeSamples()) / kMixRate;
}

void AudioSource::SetTime(double seconds) {
    // llround has no defined result for NaN or infinity.
    if (!std::isfinite(seconds)) return;
    SetTimeSamples(std::int64_t(std::llround(seconds * kMixRate)));
}

bool AudioSource::MixInto(float* out, std::int64_t frames) {
    if (state_ != State::Playing || !voice_) return false;
    gain_.Aim(gainTarget());
    std::int64_t done = 0;
    // With 800 frames asked and 300 left in a longer looping clip, 300 are mixed, the voice seeks
    // to 0 and 500 follow.
    while (done < frames) {
        if (voice_->atEnd()) {
            // A loop starts over within the same buffer; an empty clip cannot loop.
            if (!loop_ || voice_->position() == 0 || !voice_->Seek(0) || voice_->atEnd()) break;
        }
        const float* samples = nullptr;
        const std::int64_t n = voice_->Next(frames - done, samples);
        // Without progress the loop would never end.
        if (n == 0) break;
        gain_.Accumulate(out + done * kMixChannels, samples, n);
        done += n;
    }
    if (voice_->atEnd() && !loop_) {
        Stop();
        return false;
    }
    return true;
}

}  // namespace engine
