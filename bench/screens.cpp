// A frame with 1,000 UI panels carrying the screen edge adaptation, the
// device not turning, against the same frame with 1,000 empty behaviours in
// their place, measured interleaved in the same run; prints the ratio at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "bench/CounterReporter.h"
#include "client/startup/ScreenMonitor.h"
#include "client/ui/UIEdgeAdaptation.h"
#include "client/ui/UISceneLayout.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Console.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kPanels = 1000;

class Idle : public Behaviour {
  public:
    std::string_view TypeName() const override { return "Idle"; }

  protected:
    void OnUpdate() override {}
};

double Nanos(const std::function<void()>& body) {
    const auto start = Clock::now();
    body();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// kPanels stretched panels under parent, each with a T.
template <typename T>
SceneObject* Panels(const char* name, SceneObject* layer) {
    SceneObject* group = SceneObject::CreateWithNode<RectNode>(name, layer);
    for (int i = 0; i < kPanels; ++i) {
        auto* rect = SceneObject::CreateWithNode<RectNode>("Panel", group)->nodeAs<RectNode>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->sceneObject()->AddComponent<T>();
    }
    // Returning the parent lets the caller switch all the panels with one SetActive.
    return group;
}

void Ratio_EdgePanels(benchmark::State& state) {
    Console::SetEcho(false);
    Screen::SetResolution(2400, 1080);
    Screen::SetSafeArea({80, 0, 2320, 1080});
    Screen::ApplyPendingChanges();
    // The source reads currOri again on each call. Nothing in the benchmark changes that value, so
    // the panels keep seeing the same orientation.
    client::UIEdgeAdaptation::orientationSource = [] { return client::ScreenMonitor::currOri; };
    Player player;
    SceneObject* ui = client::UISceneLayout::Build();
    ui->GetComponent<Canvas>()->Fit();
    SceneObject* layer = ui->Find("Root/Layer_0_FULL");
    SceneObject* edges = Panels<client::UIEdgeAdaptation>("Edges", layer);
    SceneObject* idle = Panels<Idle>("Idle", layer);
    // The measuring loop expects to start with the edge panels on and the idle ones off. With both
    // groups active, the first sample would count both.
    idle->SetActive(false);
    // Unmeasured frames, so that first-time work on the new objects stays out of the samples.
    player.RunFrames(3);

    double bestOurs = 1e300, bestBaseline = 1e300;
    for (auto _ : state) {
        bestOurs = std::min(bestOurs, Nanos([&] { player.Frame(); }));
        // Switch one group off and the other on, so a measured frame has a single group active.
        // The iteration ends by undoing this, which restores the state the next one starts from.
        edges->SetActive(false);
        idle->SetActive(true);
        player.Frame();  // settles the switch outside the measured frames
        bestBaseline = std::min(bestBaseline, Nanos([&] { player.Frame(); }));
        idle->SetActive(false);
        edges->SetActive(true);
        // Settles the switch back. Without it the next iteration's first measured frame would pay
        // for the reactivation.
        player.Frame();
    }
    // Both values are the fastest single frame in nanoseconds, so 550,000 against 500,000 gives a
    // ratio of 1.1 and counters of 550 and 500 us.
    state.counters["ratio"] = bestOurs / bestBaseline;
    state.counters["ours_us"] = bestOurs / 1e3;
    state.counters["baseline_us"] = bestBaseline / 1e3;
}
// An iteration runs four frames, two of them unmeasured, so the library's own time per iteration
// is not a frame time; use the counters.
BENCHMARK(Ratio_EdgePanels)->Iterations(60)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CounterReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios({{"1,000 edge-adapted panels", "Ratio_EdgePanels", 1.1}}, 26);
    benchmark::Shutdown();
    return 0;
}
