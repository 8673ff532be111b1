#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

// The mix played through SDL's audio device. The frame loop fills a ring
// buffer ahead of the device; the device's thread takes from it and counts an
// underrun each time it finds too little. Paced (the simulated clock), the
// device waits for the mix and the frame loop for room, so nothing but the
// mix reaches the device until the end.
class DeviceAudioOutput final : public AudioOutput {
  public:
    static constexpr int kDeviceFrames = 1024;  // one device buffer
    static constexpr int kAheadFrames = 2048;   // buffered before the device starts
    static constexpr int kRingFrames = 8192;

    // An empty name is the system's default device.
    static std::unique_ptr<DeviceAudioOutput> Open(const std::string& name, bool paced,
                                                   std::string& error);
    ~DeviceAudioOutput() override;

    void Write(std::span<const float> stereo) override;
    void Close() override;
    std::string describe() const override;

    std::int64_t underruns() const;
    std::int64_t droppedFrames() const;

  private:
    DeviceAudioOutput(std::string name, bool paced) : name_(std::move(name)), paced_(paced) {}
    static void Pull(void* self, std::uint8_t* stream, int bytes);
    void Fill(float* out, std::size_t samples);
    std::size_t buffered() const { return count_; }

    std::string name_;
    bool paced_;
    std::uint32_t device_ = 0;
    bool started_ = false;
    bool closed_ = false;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<float> ring_ = std::vector<float>(std::size_t(kRingFrames) * 2);
    std::size_t head_ = 0;   // next sample the device takes
    std::size_t count_ = 0;  // samples waiting
    bool closing_ = false;
    std::int64_t underruns_ = 0;
    std::int64_t dropped_ = 0;
};

}  // namespace engine
