#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Texture.h"
#include "engine/core/Behaviour.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoFrame.h"

namespace engine {

class VideoAudioTrack;

// What a player was opened with; kept as given.
// Chosen when the player is created and kept across opens.
struct VideoPlayerOptions {
    // Three plane textures (Y, U, V, that is YpCbCr 4:2:0) instead of one
    // RGBA texture; the option mobile video packages offer under that name.
    bool yuv420 = false;
    int threads = 1;  // the codec's threads
    bool loop = false;
    // Recorded: opening a file set beforehand, and starting once opened,
    // without being asked. Only autoStart acts here (Open then plays).
    bool autoOpen = false;
    bool autoStart = false;
    // Recorded: which decoding interface a phone's package would use
    // (2: the alternative one). The desktop has only FFmpeg.
    int decodingInterface = 0;
    std::shared_ptr<VideoFaults> faults;  // tests: faults at the reading layer
};

// Plays a video file: decoding on a worker thread, the picture in textures of
// the video's size, the sound through the mixer. Its time is the presentation
// time of the frame shown. With the simulated clock the main thread waits for
// the exact frame of the clock, so runs are the same frame for frame; in real
// time it shows the newest frame due and drops late ones. When the decoder has
// no frame (a stalled read) the time stops.
class VideoPlayer : public Behaviour {
  public:
    ~VideoPlayer() override;
    std::string_view TypeName() const override { return "VideoPlayer"; }

    // Opens without starting; the file is read on the worker thread. False
    // (and the reason logged) only when there is nothing to open.
    bool Open(const std::string& path, VideoPlayerOptions options = {});
    void Close();
    // Starts now, or as soon as the file is ready.
    void Play();
    void Pause();
    // Back to the start, not playing.
    void Stop();
    // Back to the start, playing or not as before.
    void Rewind() { Seek(0); }
    void Seek(std::int64_t ms);
    // Opens the file anew and goes on from the current time (a stalled read ends).
    void Reopen();

    bool looping() const { return options_.loop; }
    void SetLooping(bool loop) { options_.loop = loop; }
    double rate() const { return rate_; }
    void SetRate(double rate);  // 0 holds the picture; negative is taken as 0
    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0 .. 1

    bool isOpen() const { return decoder_ != nullptr; }
    bool isPrepared() const;  // the headers are read
    bool isPlaying() const { return playing_; }
    bool isFinished() const { return finished_; }
    bool failed() const;
    std::string error() const;
    bool stalled() const;
    bool hasFrame() const { return shown_.has_value(); }
    std::int64_t currentTimeMs() const;
    std::int64_t durationMs() const;
    int width() const;
    int height() const;
    const std::string& path() const { return path_; }
    const VideoPlayerOptions& options() const { return options_; }
    // Kept for the next Open (which takes the options it is given).
    void SetOptions(VideoPlayerOptions options) { options_ = std::move(options); }
    // How many times the file was opened (reopens included).
    int opens() const { return options_.faults ? options_.faults->opens() : 0; }

    // The frame shown: its time and size (its pixels are in the textures).
    // The picture shown as TopDownBytes gives it; empty without one.
    std::string ShownBytes() const;
    const VideoFrame* frame() const { return shown_ ? &*shown_ : nullptr; }
    // The RGBA texture, or with the 4:2:0 option plane 0 (Y), 1 (U), 2 (V) as
    // grey levels; null before the first frame.
    Texture* texture(int plane = 0) const;

  protected:
    void OnUpdate() override;
    void OnDisable() override;

  private:
    void Show(VideoFrame frame);
    void SetPlaying(bool playing);
    bool paced() const;

    std::string path_;
    VideoPlayerOptions options_;
    std::shared_ptr<VideoDecoder> decoder_;
    std::shared_ptr<VideoAudioTrack> sound_;
    bool playRequested_ = false;
    bool playing_ = false;
    bool finished_ = false;
    bool reported_ = false;
    bool holdClock_ = true;  // the next update shows the frame at the clock without moving it
    double clock_ = 0;
    double rate_ = 1;
    float volume_ = 1;
    std::optional<VideoFrame> shown_;
    std::array<std::unique_ptr<Texture>, 3> textures_;
};

}  // namespace engine
