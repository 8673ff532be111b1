// One frame with N active behaviours whose OnUpdate is trivial, against the
// empty frame (N = 0) measured in the same run. The difference is the cost the
// frame loop adds for N behaviours.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Console.h"

namespace {

class Tick : public engine::Behaviour {
  public:
    int updates = 0;

  protected:
    void OnUpdate() override { ++updates; }
};

void BM_Frame(benchmark::State& state) {
    engine::Console::SetEcho(false);
    engine::Player player;
    const auto count = state.range(0);
    for (int64_t i = 0; i < count; ++i) engine::SceneObject::Create("tick")->AddComponent<Tick>();
    player.Frame();  // first frame: the pending OnStart calls
    for (auto _ : state) player.Frame();
    state.counters["behaviours"] = double(count);
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
