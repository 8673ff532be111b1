#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

extern "C" {
#include <libavformat/avformat.h>
}

namespace engine {

// Faults the tests inject where the player reads its file; the real decoding
// path runs under them.
struct VideoFaultPlan {
    std::int64_t stallAtByte = -1;  // reads from this byte on block until the file is reopened
    std::int64_t stallAtMs = -1;    // so do packets from this presentation time on
    int stalls = 1;                 // how many opens stall; each reopen uses one
    bool failOpen = false;
    std::int64_t cutAtByte = -1;  // the file ends here
};

// The plan and how much of it is used, shared by the opens of one player.
class VideoFaults {
  public:
    explicit VideoFaults(VideoFaultPlan plan) : plan_(plan), stallsLeft_(plan.stalls) {}
    const VideoFaultPlan& plan() const { return plan_; }
    // Whether this open stalls; counts it.
    bool TakeStall() { return stallsLeft_.fetch_sub(1) > 0; }
    int opens() const { return opens_; }
    void CountOpen() { ++opens_; }

  private:
    VideoFaultPlan plan_;
    std::atomic<int> stallsLeft_;
    std::atomic<int> opens_ = 0;
};

// One open of a video file: FFmpeg's demuxer over our own I/O context, so the
// format is told by the content (the ".bin" name says nothing) and faults can
// be injected. A stalled read waits until Cancel.
class VideoInput {
  public:
    static std::unique_ptr<VideoInput> Open(const std::string& path,
                                            std::shared_ptr<VideoFaults> faults,
                                            std::string& error);
    ~VideoInput();
    VideoInput(const VideoInput&) = delete;
    VideoInput& operator=(const VideoInput&) = delete;

    AVFormatContext* format() const { return format_; }
    // av_read_frame with the time fault applied; AVERROR_EXIT once cancelled.
    int ReadPacket(AVPacket* packet);
    // Thread-safe: ends a stalled read and every later one.
    void Cancel();
    bool stalled() const { return stalled_; }

  private:
    VideoInput() = default;
    static int ReadBytes(void* self, std::uint8_t* into, int size);
    static std::int64_t SeekBytes(void* self, std::int64_t offset, int whence);
    int Stall();

    struct FileClose {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, FileClose> file_;
    std::int64_t size_ = 0;
    std::int64_t at_ = 0;
    bool stalls_ = false;
    std::shared_ptr<VideoFaults> faults_;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
    std::mutex mutex_;
    std::condition_variable cancelled_;
    bool cancel_ = false;
    std::atomic<bool> stalled_ = false;
};

}  // namespace engine
