// The player on the simulated clock with files the ffmpeg command makes: the
// frame shown at each time, seeking, faults at the reading layer, the sound.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Console.h"
#include "engine/platform/Md5.h"
#include "engine/ui/RectNode.h"
#include "engine/video/VideoDisplay.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/engine/video/VideoTestFiles.h"

namespace engine {
namespace {

// Hashes the raw bytes of the picture on show. The result is compared with ffmpeg's framemd5
// values, so ShownBytes has to give the same pixel format, row order and packing as ffmpeg's raw
// frame.
std::string Md5Of(const VideoPlayer* video) {
    return Md5::OfBytes(video->ShownBytes());
}

// One 2 s file for the suite: 50 frames of 40 ms, a key frame every 25.
class VideoPlayerTest : public ::testing::Test {
  protected:
    // Made once in SetUpTestSuite and deleted in TearDownTestSuite; the tests share it and the
    // video inside.
    static inline testing::TempDir* dir = nullptr;
    static inline std::string path;
    // Entry i belongs to the frame at 40 * i ms, so a hash found here gives both the picture and
    // its time. Stays empty when ffmpeg is missing or fails.
    static inline std::vector<std::string> md5s;

    static void SetUpTestSuite() {
        dir = new testing::TempDir();
        path = dir->str() + "/intro.bin";
        // The reference pictures are converted to RGBA with the bicubic scaler; another format or
        // scaler would give other bytes and no hash would match.
        if (testing::HasFfmpeg() && testing::MakeVideo(path, 2))
            md5s = testing::FrameMd5s(path, "-pix_fmt rgba -sws_flags bicubic");
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }

    // Each Frame call moves the simulated clock 0.04 s, the span of one video frame at 25 a
    // second, so at rate 1 one call means one picture.
    Player player{PlayerOptions{ClockMode::Simulated, 0.04, 0.02}};
    std::vector<std::string> errors;
    // Declared after errors, so it is destroyed before the vector its callback writes to.
    Subscription sink = Console::AddSink([this](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });

    void SetUp() override {
        Console::SetEcho(false);
        // 2 s at 25 frames a second. A fatal failure here keeps the test body from running, so no
        // test searches an empty list.
        ASSERT_EQ(md5s.size(), 50u) << "ffmpeg made no test video (scripts/setup.sh)";
    }
    void TearDown() override { Console::Reset(); }

    // Open is expected to return true even for a missing or broken file: a fault shows only later,
    // through failed() and the log, once frames run.
    VideoPlayer* Make(const std::string& file, VideoPlayerOptions options = {}) {
        auto* video = SceneObject::Create("video")->AddComponent<VideoPlayer>();
        EXPECT_TRUE(video->Open(file, std::move(options)));
        return video;
    }
    // The index of the frame shown, by its MD5; -1 when none matches.
    static int Shown(const VideoPlayer* video) {
        if (!video->frame()) return -1;
        const auto found = std::find(md5s.begin(), md5s.end(), Md5Of(video));
        return found == md5s.end() ? -1 : int(found - md5s.begin());
    }
};

// The clock starts with the first picture, not with Play: the first Frame call shows time 0 and
// call n shows 40 * (n - 1) ms.
TEST_F(VideoPlayerTest, EachFrameShowsThePictureOfItsTimeAndTheEndFinishes) {
    VideoPlayer* video = Make(path);
    EXPECT_FALSE(video->isPlaying());
    video->Play();  // before the file is read: it starts when ready
    for (int i = 0; i < 50; ++i) {
        player.Frame();
        ASSERT_TRUE(video->isPlaying()) << i;
        ASSERT_EQ(video->currentTimeMs(), 40 * i);
        ASSERT_EQ(Shown(video), i);
    }
    EXPECT_EQ(video->durationMs(), 2000);
    EXPECT_EQ(video->width(), 320);
    // The picture is in the texture, rows bottom to top (Shown reads it back).
    const Texture* texture = video->texture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 320);
    EXPECT_EQ(texture->height(), 240);

    // Call 51 would reach 2,000 ms, the duration, so the player finishes. The time stays at the
    // start of the last frame, 49 * 40 = 1,960 ms.
    player.Frame();
    EXPECT_FALSE(video->isPlaying());
    EXPECT_TRUE(video->isFinished());
    EXPECT_EQ(video->currentTimeMs(), 1960);
    EXPECT_TRUE(errors.empty());
}

// The first call gives time 0. Five calls at rate 2 add 5 * 40 * 2 = 400 ms, the paused ones
// nothing, and four at rate 0.5 add 80 ms. The time is then 480 ms, which is frame 480 / 40 = 12.
TEST_F(VideoPlayerTest, RateAndPauseMoveTheClock) {
    VideoPlayer* video = Make(path);
    video->Play();
    player.Frame();
    video->SetRate(2);
    player.RunFrames(5);
    EXPECT_EQ(video->currentTimeMs(), 400);
    video->Pause();
    player.RunFrames(5);
    EXPECT_EQ(video->currentTimeMs(), 400);
    video->SetRate(0.5);
    video->Play();
    player.RunFrames(4);
    EXPECT_EQ(video->currentTimeMs(), 480);
    EXPECT_EQ(Shown(video), 12);
}

// The frame shown at a time is the one whose span holds it: at 1,500 ms the
// frame of 1,480 ms (the 38th of ffmpeg's list). On a frame's own time it is
// the frame that "ffmpeg -ss" starts with.
TEST_F(VideoPlayerTest, ALoopingPlayerStartsOverAtTheEnd) {
    VideoPlayer* video = Make(path);
    video->SetLooping(true);
    video->Play();
    // One entry for each Frame call, so a position in this list is a step of the clock and its
    // value the picture seen then.
    std::vector<int> shown;
    for (int i = 0; i < 60; ++i) {
        player.Frame();
        shown.push_back(Shown(video));
    }
    EXPECT_TRUE(video->isPlaying());
    EXPECT_FALSE(video->isFinished());
    EXPECT_EQ(shown[49], 49);
    // The frame after the last one's time begins the file again.
    EXPECT_EQ(shown[51], 0);
    // After the restart the pictures again advance one a step: step 51 shows frame 0, so step 59
    // shows 59 - 51 = 8.
    EXPECT_EQ(shown[59], 8);
}

TEST_F(VideoPlayerTest, SeekingShowsTheFrameFfmpegShowsAtThatTime) {
    // FrameMd5s puts its options after the input, so ffmpeg decodes from the start and drops what
    // comes before 1.52 s; 1.52 / 0.04 is frame 38. The call overwrites the suite's .framemd5
    // file, which does no harm as md5s is already in memory.
    const auto atFrame38 =
        testing::FrameMd5s(path, "-ss 1.52 -frames:v 1 -pix_fmt rgba -sws_flags bicubic");
    ASSERT_EQ(atFrame38.size(), 1u);
    EXPECT_EQ(atFrame38[0], md5s[38]);
    // The first pass never calls Play, so there the seek alone has to bring up the new picture.
    for (bool playing : {false, true}) {
        SCOPED_TRACE(playing);
        VideoPlayer* video = Make(path);
        if (playing) video->Play();
        player.RunFrames(3);
        video->Seek(1500);
        player.Frame();
        // 1,500 / 40 = 37.5, so frame 37 is on show, and the time reads as that frame's start,
        // 1,480 ms, not as the time asked for.
        EXPECT_EQ(Shown(video), 37);
        EXPECT_EQ(video->currentTimeMs(), 1480);
        video->Seek(1520);
        player.Frame();
        ASSERT_TRUE(video->frame());
        EXPECT_EQ(Md5Of(video), atFrame38[0]);
        // Seeking leaves the play state as it was, in both passes.
        EXPECT_EQ(video->isPlaying(), playing);
        video->Rewind();
        player.Frame();
        EXPECT_EQ(Shown(video), 0);
    }
}

// A read that stalls (from 1 s of presentation time, or from the middle
// byte) stops the time at the last frame before it; a reopen goes on from
// there, the same frames as ffmpeg's, to the end.
TEST_F(VideoPlayerTest, AStalledReadStopsTheTimeUntilTheFileIsReopened) {
    const auto middle = std::int64_t(std::filesystem::file_size(path) / 2);
    struct Case {
        VideoFaultPlan plan;
        std::int64_t earliest, latest;  // where the time stops, ms
    };
    // A stall at 1,000 ms can let through the frame of 960 ms at the latest. A byte position has
    // no exact time, so the second case takes a wide band around the middle of the file.
    for (const Case& c : {Case{VideoFaultPlan{.stallAtMs = 1000}, 800, 960},
                          Case{VideoFaultPlan{.stallAtByte = middle}, 400, 1600}}) {
        SCOPED_TRACE(c.plan.stallAtMs);
        VideoPlayerOptions options;
        options.faults = std::make_shared<VideoFaults>(c.plan);
        VideoPlayer* video = Make(path, options);
        video->Play();
        // Without a stall 45 calls would reach 44 * 40 = 1,760 ms, beyond both upper bounds but
        // short of the end, so a stall that had no effect would fail the checks below.
        player.RunFrames(45);
        EXPECT_TRUE(video->stalled());
        // A stall is not a pause: the player still counts as playing while its time stands still.
        EXPECT_TRUE(video->isPlaying());
        const std::int64_t stoppedAt = video->currentTimeMs();
        EXPECT_GE(stoppedAt, c.earliest);
        EXPECT_LE(stoppedAt, c.latest);
        player.RunFrames(5);
        EXPECT_EQ(video->currentTimeMs(), stoppedAt);

        video->Reopen();
        std::vector<int> shown;
        // The limit of 60 ends the loop should the video never finish; the whole file needs only
        // 51 calls.
        for (int i = 0; i < 60 && !video->isFinished(); ++i) {
            player.Frame();
            shown.push_back(Shown(video));
        }
        // Counts the opening by Make and the one by Reopen.
        EXPECT_EQ(video->opens(), 2);
        EXPECT_TRUE(video->isFinished());
        ASSERT_FALSE(shown.empty());
        // Playing resumes with the frame the time stopped on, not the next one: stopped at 960 ms,
        // the first picture is 960 / 40 = 24.
        const int first = int(stoppedAt / 40);
        // The last entry comes from the call that finished the video and brings no next frame, so
        // it is left out of the count.
        for (std::size_t i = 0; i + 1 < shown.size(); ++i) ASSERT_EQ(shown[i], first + int(i)) << i;
        Object::DestroyImmediate(video->sceneObject());
    }
}

// With the simulated clock the sound waits for the decoder as the picture
// does: two runs mix the same samples.
TEST_F(VideoPlayerTest, SimulatedRunsMixTheSameSound) {
    // Appends what the mixer writes to a vector it does not own; that vector has to outlive the
    // output.
    struct Capture final : AudioOutput {
        std::vector<float>& into;
        explicit Capture(std::vector<float>& samples) : into(samples) {}
        void Write(std::span<const float> stereo) override {
            into.insert(into.end(), stereo.begin(), stereo.end());
        }
        std::string describe() const override { return "capture"; }
    };
    // Sized before the loop, so the references given to the captures are not moved by a growing
    // vector.
    std::vector<std::vector<float>> runs(2);
    for (auto& samples : runs) {
        AudioMixer& mixer = player.System<AudioMixer>();
        mixer.SetOutput(std::make_unique<Capture>(samples));
        VideoPlayer* video = Make(path);
        video->Play();
        player.RunFrames(40);
        // Both runs share one player and mixer, so the output is taken off and the video destroyed
        // before the next run begins.
        mixer.SetOutput(nullptr);
        Object::DestroyImmediate(video->sceneObject());
    }
    // 40 steps of 0.04 s at 48,000 samples a second are 40 * 1,920 stereo frames of two floats
    // each.
    ASSERT_EQ(runs[0].size(), 40u * 1920 * 2);
    EXPECT_EQ(runs[0], runs[1]);
    // Two silent runs would be equal too, so the sound must also be audible.
    EXPECT_GT(*std::max_element(runs[0].begin(), runs[0].end()), 0.05f);
}

TEST_F(VideoPlayerTest, FilesThatDoNotOpenLeaveNoFrameAndSayWhy) {
    const std::string garbage = dir->Write("garbage.bin", std::string(5000, 'x'));
    struct Case {
        std::string file;
        VideoFaultPlan plan;
        const char* reason;
    };
    // In the last case 200 bytes of a good file are left: the index at its front is cut off, so
    // the format is recognised but no track is found, unlike the garbage file.
    for (const Case& c : {Case{path, VideoFaultPlan{.failOpen = true}, "cannot be opened"},
                          Case{garbage, VideoFaultPlan{}, "is not a video file"},
                          Case{dir->str() + "/missing.bin", VideoFaultPlan{}, "cannot be opened"},
                          Case{path, VideoFaultPlan{.cutAtByte = 200}, "has no video track"}}) {
        SCOPED_TRACE(c.file);
        // Emptied for each case, so that the count below covers this file alone.
        errors.clear();
        VideoPlayerOptions options;
        options.faults = std::make_shared<VideoFaults>(c.plan);
        VideoPlayer* video = Make(c.file, options);
        video->Play();
        player.RunFrames(3);
        EXPECT_TRUE(video->failed());
        EXPECT_FALSE(video->hasFrame());
        EXPECT_FALSE(video->isPlaying());
        ASSERT_EQ(errors.size(), 1u) << "logged once";
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    }
}

// The index stands at the front of the file, so half of it still opens. Running out of data counts
// as the end, not as a failure.
TEST_F(VideoPlayerTest, AFileCutShortEndsWhereItsDataEnds) {
    VideoPlayerOptions options;
    options.faults = std::make_shared<VideoFaults>(
        VideoFaultPlan{.cutAtByte = std::int64_t(std::filesystem::file_size(path) / 2)});
    VideoPlayer* video = Make(path, options);
    video->Play();
    int frames = 0;
    while (!video->isFinished() && frames < 100) {
        player.Frame();
        ++frames;
    }
    EXPECT_TRUE(video->isFinished());
    // The whole file takes 51 calls to finish; fewer than 50 proves an early end, more than 5 that
    // pictures were played first.
    EXPECT_LT(frames, 50);
    EXPECT_GT(frames, 5);
}

TEST_F(VideoPlayerTest, The420OptionGivesThreePlanes) {
    VideoPlayerOptions options;
    options.yuv420 = true;
    VideoPlayer* video = Make(path, options);
    video->Play();
    player.Frame();
    ASSERT_TRUE(video->texture(2));
    EXPECT_EQ(video->texture(0)->width(), 320);
    // 4:2:0 halves the colour planes in both directions: 320x240 becomes 160x120.
    EXPECT_EQ(video->texture(1)->width(), 160);
    EXPECT_EQ(video->texture(2)->height(), 120);
    EXPECT_TRUE(video->options().yuv420);
    const auto planes = testing::FrameMd5s(path, "-frames:v 1 -pix_fmt yuv420p");
    ASSERT_EQ(planes.size(), 1u);
    // ffmpeg hashes the three planes as one run of bytes, so ShownBytes must give them in the same
    // order with no padding between rows.
    EXPECT_EQ(Md5Of(video), planes[0]);
}

// In real time the newest frame due is shown and the late ones are dropped:
// frames of 100 ms show every second or third picture.
TEST_F(VideoPlayerTest, InRealTimeLateFramesAreDropped) {
    // Only this player is stepped here; the fixture's simulated one gets no Frame call.
    Player realTime(PlayerOptions{ClockMode::Real, 1.0 / 60, 0.02});
    VideoPlayer* video = Make(path);
    video->Play();
    std::vector<int> shown;
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1200)) {
        realTime.Frame();
        // In real time there may be no picture yet while the file is being read. Repeats are
        // skipped, so the list can be checked for strictly rising numbers.
        if (video->hasFrame() && (shown.empty() || shown.back() != Shown(video)))
            shown.push_back(Shown(video));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_GE(shown.size(), 4u);
    EXPECT_LE(shown.size(), 16u);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]);
    // Frame 15 stands at 600 ms, half of the loop's 1,200 ms, which leaves room for a slow start.
    EXPECT_GT(shown.back(), 15) << "the clock kept up with real time";
}

TEST_F(VideoPlayerTest, ADisplayShowsItsBoundPlayersPicture) {
    VideoPlayer* video = Make(path);
    auto* display = SceneObject::CreateWithNode<RectNode>("display")->AddComponent<VideoDisplay>();
    EXPECT_FALSE(display->takesTouches());
    display->Bind(video);
    EXPECT_EQ(display->texture(), nullptr) << "no frame yet";
    video->Play();
    player.Frame();
    ASSERT_TRUE(video->texture());
    // The display hands out the player's own texture, not a copy.
    EXPECT_EQ(display->texture(), video->texture());
    display->SetTakesTouches(true);
    EXPECT_TRUE(display->raycastTarget());
    video->Close();
    player.Frame();
    EXPECT_EQ(display->texture(), nullptr);
}

TEST_F(VideoPlayerTest, TheSoundPlaysThroughTheMixerAtThePlayersVolumeAndRate) {
    AudioMixer& mixer = player.System<AudioMixer>();
    VideoPlayer* video = Make(path);
    video->Play();
    player.RunFrames(10);
    std::vector<float> left;
    // Takes sound straight from the mixer without a Frame call, keeps the left channel of the
    // interleaved pairs for rising() and returns its peak.
    auto render = [&](std::int64_t frames) {
        const auto mix = mixer.Render(frames);
        left.clear();
        for (std::size_t i = 0; i < mix.size(); i += 2) left.push_back(mix[i]);
        float peak = 0;
        for (float s : left) peak = std::max(peak, std::abs(s));
        return peak;
    };
    // Counts upward zero crossings, one for each cycle of the tone. 4,800 samples are 0.1 s, so
    // 440 Hz gives 44 and double rate 88; the tolerance of 1 covers the phase at the edges.
    auto rising = [&] {
        int n = 0;
        for (std::size_t i = 1; i < left.size(); ++i) n += left[i - 1] < 0 && left[i] >= 0;
        return n;
    };
    EXPECT_GT(render(4800), 0.05f);  // ffmpeg's sine source: 440 Hz at 1/8
    EXPECT_NEAR(rising(), 44, 1);
    video->SetRate(2);  // the sound follows the rate, pitch and all
    render(4800);
    EXPECT_NEAR(rising(), 88, 1);
    video->SetRate(1);
    video->SetVolume(0);
    // A new volume is reached gradually, so this stretch is thrown away and only the next one has
    // to be exactly silent.
    render(1920);  // the ramp
    EXPECT_EQ(render(1920), 0.0f);
    // Full volume again before the pause, so the silence below can only come from Pause.
    video->SetVolume(1);
    video->Pause();
    EXPECT_EQ(render(1920), 0.0f);
}

}  // namespace
}  // namespace engine
