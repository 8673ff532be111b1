/*
 * Plays the mixed stereo floats through an SDL audio device by way of a ring buffer shared by two
 * threads. Write appends at the tail, while SDL's audio thread enters through Pull, which has Fill
 * take samples from the head. mutex_ guards the ring, its counts and closing_, and changed_ wakes
 * whichever side waits for room or for samples. The device starts once enough is buffered, or in
 * Close if the run was too short for that.
 */
#include "engine/audio/DeviceAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/audio/MixFormat.h"
#include "engine/platform/Console.h"

namespace engine {

namespace {
// How long the frame loop waits for room before it drops samples (real time),
// and how long the end of a run waits for the device to play what is left.
constexpr auto kRoomWait = std::chrono::milliseconds(200);
constexpr auto kPacedRoomWait = std::chrono::seconds(5);
constexpr auto kDrainWait = std::chrono::seconds(2);
}  // namespace

std::unique_ptr<DeviceAudioOutput> DeviceAudioOutput::Open(const std::string& name, bool paced,
                                                           std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio driver: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<DeviceAudioOutput> output(new DeviceAudioOutput(name, paced));
    SDL_AudioSpec wanted{};
    wanted.freq = kMixRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kMixChannels;
    wanted.samples = kDeviceFrames;
    wanted.callback = &DeviceAudioOutput::Pull;
    wanted.userdata = output.get();
    SDL_AudioSpec obtained{};
    // With no changes allowed, SDL converts for the hardware itself, so Pull gets exactly the
    // format wanted here. The device opens paused, and no callback asks for samples until Write or
    // Close unpauses it.
    output->device_ =
        SDL_OpenAudioDevice(name.empty() ? nullptr : name.c_str(), 0, &wanted, &obtained, 0);
    if (output->device_ == 0) {
        error = std::string("the audio device cannot open: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return output;
}

DeviceAudioOutput::~DeviceAudioOutput() {
    Close();
}

std::string DeviceAudioOutput::describe() const {
    return name_.empty() ? "device" : "device:" + name_;
}

void DeviceAudioOutput::Write(std::span<const float> stereo) {
    std::unique_lock lock(mutex_);
    const auto wait = paced_ ? kPacedRoomWait : kRoomWait;
    while (!stereo.empty()) {
        // The time limit starts anew each time the ring is full. When it runs out, the rest of
        // this block is dropped and counted in frames: 600 samples left add 300.
        if (count_ == ring_.size() &&
            !changed_.wait_for(lock, wait, [&] { return count_ < ring_.size(); })) {
            dropped_ += std::int64_t(stereo.size() / kMixChannels);
            break;
        }
        const std::size_t tail = (head_ + count_) % ring_.size();
        // One copy stops at the ring's end and the next pass goes on at index 0. With 16384 slots,
        // head_ at 16000 and count_ at 300, the tail is 16300 and at most 84 samples fit before
        // the wrap.
        const std::size_t n = std::min({stereo.size(), ring_.size() - count_, ring_.size() - tail});
        std::memcpy(ring_.data() + tail, stereo.data(), n * sizeof(float));
        count_ += n;
        stereo = stereo.subspan(n);
        changed_.notify_all();
        if (!started_ && count_ >= std::size_t(kAheadFrames) * kMixChannels) {
            started_ = true;
            // SDL_PauseAudioDevice takes the device lock, which SDL also holds while the callback
            // waits for mutex_. Keeping mutex_ here could deadlock the two threads.
            lock.unlock();
            SDL_PauseAudioDevice(device_, 0);
            lock.lock();
        }
    }
}

// The caller must hold mutex_. A shortfall is filled with zeros and counts as one underrun,
// however many samples are missing.
void DeviceAudioOutput::Fill(float* out, std::size_t samples) {
    std::size_t done = 0;
    while (done < samples && count_ > 0) {
        const std::size_t n = std::min({samples - done, count_, ring_.size() - head_});
        std::memcpy(out + done, ring_.data() + head_, n * sizeof(float));
        head_ = (head_ + n) % ring_.size();
        count_ -= n;
        done += n;
    }
    std::fill(out + done, out + samples, 0.0f);
    if (done < samples && !closing_) ++underruns_;
}

void DeviceAudioOutput::Pull(void* self, std::uint8_t* stream, int bytes) {
    auto& output = *static_cast<DeviceAudioOutput*>(self);
    const std::size_t samples = std::size_t(bytes) / sizeof(float);
    std::unique_lock lock(output.mutex_);
    if (output.paced_) {
        // closing_ must end this wait too, or Close would hang in SDL_CloseAudioDevice waiting for
        // this thread.
        output.changed_.wait(lock, [&] { return output.count_ >= samples || output.closing_; });
    }
    output.Fill(reinterpret_cast<float*>(stream), samples);
    output.changed_.notify_all();
}

void DeviceAudioOutput::Close() {
    // The destructor calls Close again after an explicit call, so only the first one may do the
    // work.
    if (closed_) return;
    closed_ = true;
    {
        std::unique_lock lock(mutex_);
        // The last samples are padded to a whole device buffer, so a paced
        // device plays them before it meets the end.
        const std::size_t block = std::size_t(kDeviceFrames) * kMixChannels;
        // With blocks of 2048 samples and 5000 waiting, 904 lie in the last block, so 1144 zeros
        // bring the count to 6144, three whole blocks.
        if (paced_ && count_ % block != 0 && count_ < ring_.size()) {
            const std::size_t pad = std::min(block - count_ % block, ring_.size() - count_);
            for (std::size_t i = 0; i < pad; ++i) ring_[(head_ + count_ + i) % ring_.size()] = 0;
            count_ += pad;
        }
        if (!started_ && count_ > 0) {
            started_ = true;
            lock.unlock();
            SDL_PauseAudioDevice(device_, 0);
            lock.lock();
        }
        if (started_) changed_.wait_for(lock, kDrainWait, [&] { return count_ == 0; });
        closing_ = true;
        changed_.notify_all();
    }
    // Runs without mutex_, because SDL waits here for its audio thread, which may still need the
    // lock in Pull. No callback runs afterwards, so the counters below are read without locking.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (underruns_ > 0)
        Console::Warning("audio: the device ran short " + std::to_string(underruns_) + " times");
    if (dropped_ > 0)
        Console::Warning("audio: " + std::to_string(dropped_) +
                         " frames found no room before the device");
}

std::int64_t DeviceAudioOutput::underruns() const {
    std::lock_guard lock(mutex_);
    return underruns_;
}

std::int64_t DeviceAudioOutput::droppedFrames() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

}  // namespace engine
