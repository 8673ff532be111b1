// The video player against baselines measured in the same run:
// decoding a 10 s 1280x720 H.264 file (made by ffmpeg) to RGBA through the
// player on the simulated clock (every frame shown in turn) against
// "ffmpeg -threads 1 -i in -f rawvideo -pix_fmt rgba -y /dev/null", both with
// one decoding thread. Best run of each, interleaved.
// - the main thread's time for a frame at 60 frames a second in real time,
//   with 2000 behaviours (the frame's own work), against the same frame with
//   10 looping sounds and the 720p video playing as well.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "bench/Commands.h"
#include "bench/CounterReporter.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixFormat.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Console.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/engine/video/VideoTestFiles.h"

extern char** environ;

namespace {

using bench::Clock;
using bench::Run;
using bench::SecondsSince;

void Ratio_Decode720p(benchmark::State& state) {
    engine::Console::SetEcho(false);
    engine::testing::TempDir dir;
    const std::string file = dir.str() + "/clip.bin";
    if (!engine::testing::MakeVideo(file, 10, 1280, 720, false))
        return state.SkipWithError("ffmpeg could not make the clip");
    double bestPlayer = 1e300, bestFfmpeg = 1e300;
    int frames = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        if (Run({"ffmpeg", "-threads", "1", "-i", file, "-f", "rawvideo", "-pix_fmt", "rgba", "-y",
                 "/dev/null"}) != 0)
            return state.SkipWithError("ffmpeg failed");
        bestFfmpeg = std::min(bestFfmpeg, SecondsSince(start));

        start = Clock::now();
        engine::Player player(engine::PlayerOptions{engine::ClockMode::Simulated, 0.04, 0.02});
        auto* video = engine::SceneObject::Create("video")->AddComponent<engine::VideoPlayer>();
        video->Open(file, {.yuv420 = false, .threads = 1, .loop = false});
        video->Play();
        frames = 0;
        while (!video->isFinished() && frames < 1000) {
            player.Frame();
            ++frames;
        }
        bestPlayer = std::min(bestPlayer, SecondsSince(start));
    }
    state.counters["frames"] = frames;
    state.counters["player_ms"] = bestPlayer * 1000;
    state.counters["ffmpeg_ms"] = bestFfmpeg * 1000;
    state.counters["ratio"] = bestPlayer / bestFfmpeg;
}

class Tick : public engine::Behaviour {
  protected:
    void OnUpdate() override { ++updates_; }

  private:
    int updates_ = 0;
};

// Mean main-thread time of a frame over `seconds` at 60 frames a second.
double MeanFrameSeconds(engine::Player& player, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    double busy = 0;
    int frames = 0;
    while (Clock::now() < end) {
        const auto start = Clock::now();
        player.Frame();
        busy += SecondsSince(start);
        ++frames;
        std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
    return busy / frames;
}

void Ratio_FrameWithMedia(benchmark::State& state) {
    engine::Console::SetEcho(false);
    engine::testing::TempDir dir;
    const std::string file = dir.str() + "/clip.bin";
    if (!engine::testing::MakeVideo(file, 10, 1280, 720, true))
        return state.SkipWithError("ffmpeg could not make the clip");
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    for (int i = 0; i < 10; ++i) {
        clips.push_back(engine::testing::ClipOf(
            "s" + std::to_string(i),
            engine::testing::FloatWav(
                engine::kMixRate, 2, engine::kMixRate / 2,
                engine::testing::Sine(300 + 50 * i, engine::kMixRate, 0.05f))));
    }
    engine::Player player(engine::PlayerOptions{engine::ClockMode::Real, 1.0 / 60, 0.02});
    for (int i = 0; i < 2000; ++i) engine::SceneObject::Create("tick")->AddComponent<Tick>();
    std::vector<engine::AudioSource*> sources;
    for (auto& clip : clips) {
        auto* source = engine::SceneObject::Create("s")->AddComponent<engine::AudioSource>();
        source->SetClip(clip.get());
        source->SetLoop(true);
        sources.push_back(source);
    }
    auto* video = engine::SceneObject::Create("video")->AddComponent<engine::VideoPlayer>();
    video->Open(file, {.yuv420 = false, .threads = 1, .loop = true});
    MeanFrameSeconds(player, 0.5);  // the headers, the first frame
    // Phases without and with the media, interleaved; the best of each.
    double bestWithout = 1e300, bestWith = 1e300;
    for (auto _ : state) {
        for (auto* source : sources) source->Stop();
        video->Pause();
        bestWithout = std::min(bestWithout, MeanFrameSeconds(player, 1));
        for (auto* source : sources) source->Play();
        video->Play();
        MeanFrameSeconds(player, 0.1);
        bestWith = std::min(bestWith, MeanFrameSeconds(player, 1));
        if (!video->isPlaying()) return state.SkipWithError("the video stopped");
    }
    state.counters["without_us"] = bestWithout * 1e6;
    state.counters["with_us"] = bestWith * 1e6;
    state.counters["ratio"] = bestWith / bestWithout;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("Ratio_Decode720p", Ratio_Decode720p)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Ratio_FrameWithMedia", Ratio_FrameWithMedia)
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    CounterReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf(
        "ratio player decode of 10 s 720p / ffmpeg     %.2fx (at most 1.15x), %.0f frames\n",
        reporter.value("Ratio_Decode720p.ratio"), reporter.value("Ratio_Decode720p.frames"));
    std::printf(
        "ratio frame with 10 sounds and 720p video      %.2fx (at most 1.1x), %.0f us / %.0f us\n",
        reporter.value("Ratio_FrameWithMedia.ratio"),
        reporter.value("Ratio_FrameWithMedia.with_us"),
        reporter.value("Ratio_FrameWithMedia.without_us"));
    benchmark::Shutdown();
    return 0;
}
