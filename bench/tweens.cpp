// A frame with 1,000 playing TweenPosition components against one with
// 1,000 bare engine tweens moving the same nodes (carrying idle components,
// so that both frames walk the same behaviours), in the same run. The
// plain-node baseline shows what the behaviours alone cost the frame loop.
#include <benchmark/benchmark.h>

#include "client/behaviours/TweenMembers.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Console.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kCount = 1000;

void BareTweens(benchmark::State& state, bool idleComponents) {
    engine::Console::SetEcho(false);
    engine::Player player;
    for (int i = 0; i < kCount; ++i) {
        engine::SceneObject* object = engine::SceneObject::Create("bare");
        if (idleComponents) object->AddComponent<client::TweenPosition>();
        engine::Node& node = *object->node();
        engine::Tweens::Move(node, {float(i), 10, 0}, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    player.Frame();
    for (auto _ : state) player.Frame();
    state.counters["tweens"] = kCount;
}

void BM_BareEngineTweens(benchmark::State& state) {
    BareTweens(state, true);
}
BENCHMARK(BM_BareEngineTweens)->Unit(benchmark::kMicrosecond);

void BM_BareEngineTweensOnPlainNodes(benchmark::State& state) {
    BareTweens(state, false);
}
BENCHMARK(BM_BareEngineTweensOnPlainNodes)->Unit(benchmark::kMicrosecond);

void BM_TweenPositionComponents(benchmark::State& state) {
    engine::Console::SetEcho(false);
    engine::Player player;
    for (int i = 0; i < kCount; ++i) {
        auto* tween =
            engine::SceneObject::Create("component")->AddComponent<client::TweenPosition>();
        tween->to = {float(i), 10, 0};
        tween->loop = -1;
        tween->loopType = engine::LoopType::Yoyo;
        tween->Play(true);
    }
    player.Frame();
    for (auto _ : state) player.Frame();
    state.counters["tweens"] = kCount;
}
BENCHMARK(BM_TweenPositionComponents)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
