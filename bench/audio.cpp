// The mixer and the Vorbis decoder against baselines measured in the same run:
// - mixing 32 playing sources (cached 1 s stereo clips, one frame of 1/60 s at
//   a time, 10 s in all) against 32 memcpy passes copying the same clip
//   regions into the output buffer;
// - decoding a 60 s stereo Ogg Vorbis clip (made by sox) to floats through
//   the engine's decoder against "sox in.ogg -t f32 /dev/null".
// Pairs are measured interleaved (best run of each), so load that comes and
// goes on the machine hits both alike.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "bench/Commands.h"
#include "bench/CounterReporter.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixFormat.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Console.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tests/engine/platform/TempDir.h"

extern char** environ;

namespace {

using bench::Clock;
using bench::Run;
using bench::SecondsSince;

constexpr int kSources = 32;
constexpr std::int64_t kFrameSamples = 800;  // 1/60 s at 48 kHz
// 600 frames of 800 samples make 480,000 samples, the 10 s that one timed pass mixes.
constexpr int kFrames = 600;
constexpr int kDecodeSeconds = 60;

// Sets up the sources and fills the clip cache once, then times 600 Render calls and 600 x 32
// copies in each iteration. Set-up and the first decode stay outside both clocks.
void Ratio_Mix32(benchmark::State& state) {
    engine::Console::SetEcho(false);
    engine::Player player;
    engine::AudioMixer& mixer = player.System<engine::AudioMixer>();
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < kSources; ++i) {
        // The vector owns the clips and the sources get raw pointers, so it has to live as long as
        // the mixer renders them.
        clips.push_back(engine::testing::ClipOf(
            "c" + std::to_string(i),
            engine::testing::FloatWav(
                engine::kMixRate, 2, engine::kMixRate,
                engine::testing::Sine(200 + 20 * i, engine::kMixRate, 0.02f))));
        auto* source = engine::SceneObject::Create("s")->AddComponent<engine::AudioSource>();
        source->SetClip(clips.back().get());
        // A pass mixes 10 s from clips of 1 s. Without looping the sources would run out and the
        // playingCount check at the end would fail.
        source->SetLoop(true);
        // Volumes run from 0.5 for the first source to 0.81 for the last, so no two sources share
        // a gain.
        source->SetVolume(0.5f + 0.01f * float(i));
        source->Play();
        sources.push_back(source);
    }
    mixer.Render(kFrameSamples);  // decodes the clips into the cache
    std::vector<const float*> regions;
    // Points straight at the cached samples, so the copies read the same memory as the mixer. The
    // result of Whole is dereferenced unchecked, which is why the Render above has to come first.
    for (auto& clip : clips) regions.push_back(mixer.clips().Whole(*clip)->samples.data());
    std::vector<float> out(kFrameSamples * 2);

    double bestMix = 1e300, bestCopy = 1e300;
    float sink = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        // Adding one output sample to sink, which DoNotOptimize takes at the end, keeps the result
        // in use.
        for (int f = 0; f < kFrames; ++f) sink += mixer.Render(kFrameSamples)[7];
        bestMix = std::min(bestMix, SecondsSince(start));

        start = Clock::now();
        std::int64_t at = 0;
        for (int f = 0; f < kFrames; ++f) {
            for (const float* region : regions) {
                // Samples are interleaved stereo, hence at * 2. One copy moves 1,600 floats, or
                // 6,400 bytes.
                std::memcpy(out.data(), region + at * 2, out.size() * sizeof(float));
                // Makes the compiler treat out as read after each copy. Otherwise the next copy
                // overwrites the same buffer and the earlier ones could be dropped.
                benchmark::ClobberMemory();
            }
            sink += out[7];
            // At 48 kHz the modulus is 47,200: at goes 0, 800, ... 46,400 and back to 0, so the
            // furthest copy ends at sample 47,200, inside the 48,000 of the clip.
            at = (at + kFrameSamples) % (engine::kMixRate - kFrameSamples);
        }
        bestCopy = std::min(bestCopy, SecondsSince(start));
    }
    benchmark::DoNotOptimize(sink);
    // With fewer sources playing, the mix would be compared with 32 copies while doing less work,
    // so no ratio is reported.
    if (mixer.playingCount() != kSources) return state.SkipWithError("a source stopped");
    state.counters["mix_ms"] = bestMix * 1000;
    state.counters["memcpy_ms"] = bestCopy * 1000;
    state.counters["ratio"] = bestMix / bestCopy;
}

void Ratio_VorbisDecode(benchmark::State& state) {
    if (Run({"sh", "-c", "command -v sox"}) != 0)
        return state.SkipWithError("sox is not installed");
    engine::testing::TempDir dir;
    const std::string ogg = dir.str() + "/long.ogg";
    // Two synth tones for two channels: a sweep from 300 to 3000 Hz in one and a steady 440 Hz in
    // the other.
    if (Run({"sox", "-n", "-r", "44100", "-c", "2", ogg, "synth", std::to_string(kDecodeSeconds),
             "sine", "300-3000", "sine", "440", "gain", "-6"}) != 0)
        return state.SkipWithError("sox could not make the clip");
    std::ifstream in(ogg, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    auto clip = engine::AudioClip::FromPayload("long", bytes, error);
    if (!clip) return state.SkipWithError(error.c_str());
    // Two floats per sample for stereo. Allocated before the loop, so the allocation is not timed.
    std::vector<float> samples(std::size_t(clip->samples()) * 2);

    double bestEngine = 1e300, bestSox = 1e300;
    for (auto _ : state) {
        auto start = Clock::now();
        // This time includes starting the sox process and its reading of the file; the engine
        // below decodes from a clip already in memory.
        if (Run({"sox", ogg, "-t", "f32", "/dev/null"}) != 0)
            return state.SkipWithError("sox failed");
        bestSox = std::min(bestSox, SecondsSince(start));

        start = Clock::now();
        // A new decoder for each pass starts again at the first sample, and the cost of opening it
        // counts.
        auto decoder = engine::AudioDecoder::Open(*clip, error);
        // A short read counts as a failure, since decoding less than the whole clip would make the
        // time look better than it is.
        if (!decoder || decoder->Read(samples.data(), clip->samples()) != clip->samples())
            return state.SkipWithError("the decoder failed");
        bestEngine = std::min(bestEngine, SecondsSince(start));
    }
    state.counters["engine_ms"] = bestEngine * 1000;
    state.counters["sox_ms"] = bestSox * 1000;
    state.counters["ratio"] = bestEngine / bestSox;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("Ratio_Mix32", Ratio_Mix32)
        ->Iterations(20)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Ratio_VorbisDecode", Ratio_VorbisDecode)
        ->Iterations(8)
        ->Unit(benchmark::kMillisecond);
    CounterReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Keys are the registered benchmark name, a dot and the counter name, so renaming either one
    // means changing the printf lines too.
    auto value = [&](const std::string& key) { return reporter.value(key); };
    std::printf("ratio mixing %d sources / %d memcpy passes     %.2fx (at most 2x)\n", kSources,
                kSources, value("Ratio_Mix32.ratio"));
    std::printf("ratio Vorbis decode of %d s / sox           %.2fx (at most 1.05x)\n",
                kDecodeSeconds, value("Ratio_VorbisDecode.ratio"));
    benchmark::Shutdown();
    return 0;
}
