#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/ClipStore.h"
#include "engine/audio/MixInput.h"
#include "engine/audio/Voice.h"
#include "engine/core/Player.h"

namespace engine {

class AudioSource;

// The Player's mixer. In each frame's render phase it renders exactly the
// samples of the frame's unscaled time at 48 kHz (the fraction of a sample
// carried to the next frame), so the game's time scale never slows sound;
// sums the playing sources with their gains, limits the sum to ±1 and hands
// it to the output. The clipped samples are counted and logged at the end.
class AudioMixer {
  public:
    explicit AudioMixer(Player& player);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Renders `frames` frames now, outside the frame clock (tests, tools); the
    // sources move on as in a frame. The samples stay valid until the next call.
    std::span<const float> Render(std::int64_t frames);

    // Mixed after the sources for as long as its owner keeps it.
    void AddInput(std::weak_ptr<MixInput> input) { inputs_.push_back(std::move(input)); }

    void SetOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput& output() { return *output_; }
    ClipStore& clips() { return clips_; }

    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);
    bool paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }

    std::int64_t clippedSamples() const { return clipped_; }
    std::int64_t renderedFrames() const { return rendered_; }
    std::size_t playingCount() const;

  private:
    friend class AudioSource;
    void Queue(AudioSource& source);
    void RenderFrame();

    ClipStore clips_;
    std::unique_ptr<AudioOutput> output_ = std::make_unique<NullAudioOutput>();
    std::vector<Ref<AudioSource>> sources_;
    std::vector<std::weak_ptr<MixInput>> inputs_;
    std::vector<float> mix_;
    double carried_ = 0;  // the fraction of a frame not rendered yet
    float masterVolume_ = 1;
    GainRamp master_;
    bool paused_ = false;
    std::int64_t clipped_ = 0;
    std::int64_t rendered_ = 0;
    Subscription renderHook_;
};

}  // namespace engine
