/*
 * Mixes sound once per frame and hands it to the output. The render hook turns the frame's time
 * into a sample count; Render sums the queued sources, then the inputs, into mix_, applies the
 * master gain and limits the result. Sources enter through Queue and leave the list when their
 * MixInto returns false.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/MixFormat.h"
#include "engine/audio/MixKernels.h"
#include "engine/core/Time.h"
#include "engine/platform/Console.h"

namespace engine {

namespace {
// Frame times are sums of doubles; this keeps 1/60 s at 800 frames exactly.
constexpr double kFrameSlack = 1e-6;
}  // namespace

AudioMixer::AudioMixer(Player& player)
    : renderHook_(player.AddHook(FramePhase::Render, [this] { RenderFrame(); })) {}

AudioMixer::~AudioMixer() {
    output_->Close();
    if (clipped_ > 0) {
        Console::Warning("audio: " + std::to_string(clipped_) +
                         " samples were clipped at the limit of ±1");
    }
}

void AudioMixer::SetOutput(std::unique_ptr<AudioOutput> output) {
    output_->Close();
    // output_ is never left null, so Write and Close need no check.
    output_ = output ? std::move(output) : std::make_unique<NullAudioOutput>();
}

void AudioMixer::SetMasterVolume(float volume) {
    // clamp would let NaN through, and it would then spread to the whole mix.
    masterVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::Queue(AudioSource& source) {
    // A source paused and resumed between two renders is still listed; a second entry would mix it
    // twice.
    if (source.queued_) return;
    source.queued_ = true;
    sources_.emplace_back(&source);
}

std::size_t AudioMixer::playingCount() const {
    return std::size_t(std::count_if(sources_.begin(), sources_.end(), [](const auto& source) {
        return source && source->isPlaying();
    }));
}

void AudioMixer::RenderFrame() {
    carried_ += Time::unscaledDeltaTimeAsDouble() * kMixRate;
    // At 144 frames per second a frame is 333.33 samples, so the counts run 333, 333, 334. The
    // slack may leave carried_ a hair below 0, which later frames even out.
    const auto frames = std::int64_t(std::floor(carried_ + kFrameSlack));
    carried_ -= double(frames);
    output_->Write(Render(frames));
}

std::span<const float> AudioMixer::Render(std::int64_t frames) {
    frames = std::max<std::int64_t>(frames, 0);
    mix_.assign(std::size_t(frames * kMixChannels), 0.0f);
    rendered_ += frames;
    // While paused the output still gets silence of full length, but sources and inputs do not
    // advance.
    if (paused_) return mix_;
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        AudioSource* source = sources_[i].get();
        if (source && source->MixInto(mix_.data(), frames)) continue;
        // Lets a later Play or Resume queue the source again.
        if (source) source->queued_ = false;
        sources_[i] = nullptr;
    }
    std::erase_if(sources_, [](const Ref<AudioSource>& source) { return !source; });
    std::erase_if(inputs_, [](const std::weak_ptr<MixInput>& input) { return input.expired(); });
    for (const auto& weak : inputs_) {
        if (auto input = weak.lock()) input->MixInto(mix_.data(), frames);
    }

    master_.Aim(masterVolume_);
    master_.Apply(mix_.data(), frames);
    // Most frames stay within the limit: find the peak first (a loop the
    // compiler vectorizes), clip only when it is over.
    if (MixPeak(mix_.data(), mix_.size()) <= 1.0f) return mix_;
    std::int64_t clipped = 0;
    for (float& sample : mix_) {
        const float limited = std::clamp(sample, -1.0f, 1.0f);
        // Counts single samples: a stereo frame over the limit on both sides adds 2.
        clipped += limited != sample;
        sample = limited;
    }
    clipped_ += clipped;
    return mix_;
}

}  // namespace engine
