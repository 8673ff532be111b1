#pragma once

#include <memory>
#include <span>
#include <string>

namespace engine {

// Where the mix goes, frame after frame: interleaved stereo floats at 48 kHz.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual void Write(std::span<const float> stereo) = 0;
    // The end of the run: files completed, devices drained. Called once.
    virtual void Close() {}
    virtual std::string describe() const = 0;
};

// Mixes and drops the samples: the default, in tests and CI.
class NullAudioOutput final : public AudioOutput {
  public:
    void Write(std::span<const float>) override {}
    std::string describe() const override { return "null"; }
};

// `null`, `wav:FILE` or `device[:NAME]`, as the host's --audio option takes it.
// Null with the reason when a WAV file cannot be written; a device that cannot
// open gives the null output after one warning. `paced` (the simulated clock)
// makes the device wait for the mix instead of playing silence, so its bytes
// are the same on every run.
std::unique_ptr<AudioOutput> OpenAudioOutput(const std::string& choice, bool paced,
                                             std::string& error);
// The same forms, checked without opening anything.
bool IsAudioOutputChoice(const std::string& choice);

}  // namespace engine
