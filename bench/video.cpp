// The video player against the ffmpeg command, measured in the same run:
// decoding a 10 s 1280x720 H.264 file (made by ffmpeg) to RGBA through the
// player on the simulated clock (every frame shown in turn) against
// "ffmpeg -threads 1 -i in -f rawvideo -pix_fmt rgba -y /dev/null", both with
// one decoding thread. Best run of each, interleaved.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "bench/CounterReporter.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Console.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/engine/video/VideoTestFiles.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int Run(const std::vector<std::string>& args) {
    std::vector<std::string> owned = args;
    std::vector<char*> argv;
    for (auto& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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
        video->Open(file, {false, 1, false, nullptr});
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

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("Ratio_Decode720p", Ratio_Decode720p)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    CounterReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf(
        "ratio player decode of 10 s 720p / ffmpeg     %.2fx (at most 1.15x), %.0f frames\n",
        reporter.value("Ratio_Decode720p.ratio"), reporter.value("Ratio_Decode720p.frames"));
    benchmark::Shutdown();
    return 0;
}
