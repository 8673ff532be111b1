#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/video/VideoFrame.h"
#include "engine/video/VideoInput.h"

namespace engine {

struct VideoDecoderOptions {
    bool yuv420 = false;  // three plane textures instead of RGBA
    int threads = 1;      // the codec's own threads
    std::shared_ptr<VideoFaults> faults;
};

struct VideoInfo {
    int width = 0;
    int height = 0;
    double duration = 0;   // seconds
    double frameRate = 0;  // frames a second
    bool hasAudio = false;
};

// Decodes a video file on a worker thread into a short queue of frames, and
// its first audio track into 48 kHz stereo floats. Opening happens on the
// worker too: the decoder is ready once the headers are read.
class VideoDecoder {
  public:
    static constexpr std::size_t kQueueFrames = 4;

    VideoDecoder(std::string path, VideoDecoderOptions options);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    enum class State { Opening, Ready, Failed };
    State state() const;
    std::string error() const;
    VideoInfo info() const;

    // The frame to show at `time`: the newest queued frame whose time has
    // come (older ones are dropped), or none when the queue has none yet.
    std::optional<VideoFrame> TakeDue(double time);
    // Gives a shown frame's pixel memory back for the frames to come.
    void Recycle(std::vector<Color32> pixels);
    // Waits (at most `timeout`) until a frame for `time` is queued, the file
    // ended, a read stalled or the decoder failed.
    void WaitFor(double time, std::chrono::milliseconds timeout);
    bool ended() const;    // every frame taken
    bool stalled() const;  // a read is blocked
    // Drops what is queued and decodes from the frame shown at `time`.
    void Seek(double time);
    // Opens the file anew (a stalled read ends) and goes on from `time`.
    void Reopen(double time);

    // Up to `frames` frames of the audio track; fewer when none are decoded yet.
    std::int64_t ReadAudio(float* stereo, std::int64_t frames);
    std::int64_t audioBuffered() const;
    // Waits (at most `timeout`) for `frames` decoded frames of sound; false
    // when they did not come (the end, a stall, no sound).
    bool WaitForAudio(std::int64_t frames, std::chrono::milliseconds timeout);

  private:
    struct Codec;
    void Work();
    bool OpenInput(std::string& error);
    void DecodePacket();
    void Receive(Codec& codec);
    void PushPicture(struct AVFrame* frame, double time);
    void PushSound(struct AVFrame* frame, double skipSeconds);
    void DoSeek(double time);

    const std::string path_;
    const VideoDecoderOptions options_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Opening;
    std::string error_;
    VideoInfo info_;
    std::deque<VideoFrame> frames_;
    std::vector<std::vector<Color32>> spare_;  // pixel memory to reuse
    std::deque<float> audio_;                  // decoded, not yet read (taken from the front)
    bool fileEnded_ = false;
    std::optional<double> seekTo_;
    std::optional<double> reopenAt_;
    std::int64_t audioWanted_ = 0;  // frames of sound a paced mixer waits for
    double dropBefore_ = -1;        // after a seek: frames that end before this are skipped
    bool quit_ = false;

    // The worker's own.
    std::shared_ptr<VideoInput> input_;  // swapped under the mutex: Reopen cancels it
    std::unique_ptr<Codec> video_;
    std::unique_ptr<Codec> sound_;
    std::thread worker_;
};

}  // namespace engine
