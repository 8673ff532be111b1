// The renderer against hand-written baselines, measured interleaved in the
// same run; prints the ratios at the end:
//   - building and submitting a 2,000-graphic UI frame vs uploading the same
//     vertices and issuing one draw per batch;
//   - a full-screen blit at 2400 x 1080 through the blit copy shader vs
//     glBlitFramebuffer;
//   - PNG encoding of a 2400 x 1080 screenshot vs zlib's compress2 at the
//     same level.
// A run with --render off makes no render system at all, so that frame is
// the frame without one; there is nothing to measure between them.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <functional>

#include "bench/CounterReporter.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Console.h"
#include "engine/platform/Screen.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlReference.h"
#include "engine/render/gl/HeadlessRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiCanvasDrawer.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 2400;
constexpr int kHeight = 1080;

double Nanos(const std::function<void()>& body) {
    const auto start = Clock::now();
    body();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// Best of interleaved runs of each side, so both see the same machine.
void Ratio(benchmark::State& state, const std::function<void()>& ours,
           const std::function<void()>& baseline, const std::function<void()>& settle = {}) {
    double bestOurs = 1e300, bestBaseline = 1e300;
    for (auto _ : state) {
        bestOurs = std::min(bestOurs, Nanos(ours));
        if (settle) settle();
        bestBaseline = std::min(bestBaseline, Nanos(baseline));
        if (settle) settle();
    }
    state.counters["ratio"] = bestOurs / bestBaseline;
    state.counters["ours_us"] = bestOurs / 1e3;
    state.counters["baseline_us"] = bestBaseline / 1e3;
}

struct Scene {
    Player player;
    std::unique_ptr<RenderSystem> rendering;
    Canvas* canvas = nullptr;
    std::vector<std::unique_ptr<Texture2D>> textures;

    Scene() {
        Console::SetEcho(false);
        Screen::SetResolution(kWidth, kHeight);
        Screen::ApplyPendingChanges();
        std::string error;
        rendering =
            std::make_unique<RenderSystem>(player, MakeHeadlessRenderer(kWidth, kHeight, error));
        canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    }
    Renderer& renderer() { return rendering->renderer(); }
};

void Ratio_UiFrame(benchmark::State& state) {
    Scene scene;
    for (int t = 0; t < 4; ++t) {
        scene.textures.push_back(std::make_unique<Texture2D>("t" + std::to_string(t), 2, 2));
        scene.textures.back()->SetPixels(std::vector<Color32>(4, Color32(255, 255, 255, 255)));
    }
    // 2,000 small images; the texture changes every 100, so 20 batches.
    for (int i = 0; i < 2000; ++i) {
        SceneObject* o = SceneObject::CreateWithNode<RectNode>("i", scene.canvas->sceneObject());
        auto* r = o->nodeAs<RectNode>();
        r->SetSizeDelta({20, 20});
        r->SetAnchoredPosition({float(i % 80) * 20 - 800, float(i / 80) * 20 - 400});
        o->AddComponent<RawImage>()->SetTexture(scene.textures[size_t(i / 100) % 4].get());
    }
    scene.player.Frame();  // meshes built
    const auto order = GraphicRaycaster::DrawOrder();
    const Matrix4x4 vp = Matrix4x4::Ortho(-1200, 1200, -540, 540, -1e5f, 1e5f);
    UiBatcher batcher;
    batcher.Build(order, nullptr, kWidth, kHeight);
    // The baseline gets the finished vertices and the batch ranges for free.
    const std::vector<RenderVertex> vertices = batcher.vertices();
    const std::vector<std::uint32_t> indices = batcher.indices();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
    for (const UiBatch& b : batcher.batches()) ranges.emplace_back(b.firstIndex, b.indexCount);
    GlReference reference;
    scene.renderer().SetTarget(nullptr);
    Ratio(
        state,
        [&] {
            batcher.Build(order, nullptr, kWidth, kHeight);
            batcher.Submit(scene.renderer(), vp);
        },
        [&] { reference.DrawRanges(vertices, indices, ranges, vp); },
        [] { GlReference::Finish(); });
    state.counters["batches"] = double(ranges.size());
    // Where our side's time goes: building the batches, and submitting them.
    double bestBuild = 1e300, bestSubmit = 1e300;
    for (int i = 0; i < 30; ++i) {
        bestBuild =
            std::min(bestBuild, Nanos([&] { batcher.Build(order, nullptr, kWidth, kHeight); }));
        bestSubmit = std::min(bestSubmit, Nanos([&] { batcher.Submit(scene.renderer(), vp); }));
        GlReference::Finish();
    }
    state.counters["build_us"] = bestBuild / 1e3;
    state.counters["submit_us"] = bestSubmit / 1e3;
}
BENCHMARK(Ratio_UiFrame)->Iterations(30)->Unit(benchmark::kMicrosecond);

void Ratio_FullScreenBlit(benchmark::State& state) {
    Scene scene;
    RenderTexture source(kWidth, kHeight, 0, "source");
    RenderTexture destination(kWidth, kHeight, 0, "destination");
    scene.renderer().SetTarget(&source);
    scene.renderer().Clear(true, false, Color(0.2f, 0.4f, 0.6f, 1));
    GlReference reference;
    Ratio(
        state,
        [&] {
            scene.renderer().Blit(&source, &destination);
            GlReference::Finish();
        },
        [&] {
            GlReference::BlitFramebuffer(scene.renderer(), source, destination);
            GlReference::Finish();
        });
}
BENCHMARK(Ratio_FullScreenBlit)->Iterations(30)->Unit(benchmark::kMicrosecond);

void Ratio_PngEncode(benchmark::State& state) {
    // A screen-like image: flat panels, gradients and some detail.
    Texture2D screen("screen", kWidth, kHeight);
    std::vector<Color32> pixels(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool panel = (x / 300 + y / 200) % 3 == 0;
            pixels[size_t(y) * kWidth + x] =
                panel ? Color32(30, 32, 40, 255)
                      : Color32(std::uint8_t(x * 255 / kWidth), std::uint8_t(y * 255 / kHeight),
                                std::uint8_t((x ^ y) & 0x1f), 255);
        }
    }
    screen.SetPixels(pixels);
    std::vector<std::uint8_t> raw(pixels.size() * 4);
    std::memcpy(raw.data(), pixels.data(), raw.size());
    std::vector<std::uint8_t> out(compressBound(uLong(raw.size())));
    std::string error;
    Ratio(
        state, [&] { benchmark::DoNotOptimize(PngWriter::Encode(screen, true, error)); },
        [&] {
            uLongf size = uLongf(out.size());
            compress2(out.data(), &size, raw.data(), uLong(raw.size()),
                      PngWriter::kCompressionLevel);
            benchmark::DoNotOptimize(size);
        });
}
BENCHMARK(Ratio_PngEncode)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CounterReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios({{"UI frame, 2,000 graphics", "Ratio_UiFrame", 1.5},
                          {"full-screen blit", "Ratio_FullScreenBlit", 1.5},
                          {"PNG screenshot", "Ratio_PngEncode", 1.5}},
                         26);
    benchmark::Shutdown();
    return 0;
}
