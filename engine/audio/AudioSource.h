#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/AudioClip.h"
#include "engine/audio/Voice.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioMixer;

// Plays a clip through the current Player's mixer. Its state follows the
// samples mixed: a clip that does not loop stops in the frame its last sample
// is mixed. Disabling the component stops it.
class AudioSource : public Behaviour {
  public:
    std::string_view TypeName() const override { return "AudioSource"; }

    AudioClip* clip() const { return clip_.get(); }
    void SetClip(AudioClip* clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0 .. 1
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }

    // From the start (or the time set while stopped).
    void Play();
    void Stop();
    void Pause();
    void Resume();
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }

    // The position in seconds and in frames of the mix rate (48 kHz).
    double time() const;
    void SetTime(double seconds);
    std::int64_t timeSamples() const;
    void SetTimeSamples(std::int64_t frames);

  protected:
    void OnDisable() override { Stop(); }

  private:
    friend class AudioMixer;
    enum class State { Stopped, Playing, Paused };

    float gainTarget() const { return mute_ ? 0.0f : volume_; }
    // Adds this source's next `frames` frames to `out`; false once it stopped.
    bool MixInto(float* out, std::int64_t frames);

    Ref<AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    State state_ = State::Stopped;
    std::unique_ptr<Voice> voice_;
    std::int64_t startAt_ = 0;  // a position set while stopped
    GainRamp gain_;
    bool queued_ = false;  // in the mixer's list
};

}  // namespace engine
