// A frame of a Camera2D pinching over a map of 5,000 colliders against the
// same frame over 50 of them (the rest inactive).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "CounterReporter.h"
#include "client/cameras/Camera2D.h"
#include "engine/core/Node.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Console.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace {

using namespace engine;

// Builds one scene with all 5,000 colliders and switches 4,950 of them on and off between batches,
// so the camera, the touches and the pinch are shared by both measurements.
void Ratio_PinchOverManyColliders(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Player player;
    Screen::SetResolution(1280, 720);
    Screen::ApplyPendingChanges();
    std::vector<SceneObject*> rest;
    for (int i = 0; i < 5000; ++i) {
        SceneObject* o = SceneObject::Create("building");
        // A grid of 100 columns and 50 rows, 2 units apart: x from -100 to 98, y from -50 to 48.
        // Boxes of 1.5 leave gaps of 0.5. The 50 that stay active are the left half of the lowest
        // row.
        o->node()->SetLocalPosition({float(i % 100) * 2 - 100, float(i / 100) * 2 - 50, 0});
        o->AddComponent<BoxCollider2D>()->SetSize({1.5f, 1.5f});
        if (i >= 50) rest.push_back(o);
    }
    SceneObject* eye = SceneObject::Create("map camera");
    eye->node()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(6);
    auto* ctrl = eye->AddComponent<client::Camera2D>();
    ctrl->mapSize = {20000, 10000};
    // Lets the new components start before the first touch arrives.
    player.Frame();
    // Two fingers 280 pixels apart around x = 640, the middle of the screen, which matches the
    // starting value of spread. They are never lifted, so one pinch lasts through all batches.
    Input::QueueTouchBegin(0, {500, 360});
    Input::QueueTouchBegin(1, {780, 360});
    player.Frame();
    float spread = 280;
    float sign = 1;
    // Times 40 frames. spread and sign are captured by reference, so a batch carries on where the
    // last one stopped and the fingers never jump.
    auto frames = [&] {
        const auto start = Clock::now();
        for (int i = 0; i < 40; ++i) {
            // Starting at 280, spread climbs to 502, turns, falls to 196 and turns again. The
            // first step back (496 or 202) is inside the bounds, so the sign does not flip twice.
            if (spread > 500 || spread < 200) sign = -sign;
            spread += sign * 6;
            // The extra 0 to 2 pixels on one finger also shift the midpoint of the pinch, by up to
            // 1 pixel.
            Input::QueueTouchMove(0, {640 - spread / 2 + float(i % 3), 360});
            Input::QueueTouchMove(1, {640 + spread / 2, 360});
            player.Frame();
        }
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    };
    auto setMany = [&](bool on) {
        for (SceneObject* o : rest) o->SetActive(on);
        player.System<PhysicsWorld>().Sync();  // the rebuild is not the frame's
    };
    double bestFew = 1e300, bestMany = 1e300;
    for (auto _ : state) {
        // Alternates the two sizes in every iteration. setMany runs before the clock in frames
        // starts.
        setMany(false);
        bestFew = std::min(bestFew, frames());
        setMany(true);
        bestMany = std::min(bestMany, frames());
    }
    benchmark::DoNotOptimize(camera->orthographicSize());
    state.counters["base_us"] = bestFew / 1000;
    state.counters["ours_us"] = bestMany / 1000;
    state.counters["ratio"] = bestMany / bestFew;
}

BENCHMARK(Ratio_PinchOverManyColliders)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Console::SetEcho(false);
    benchmark::Initialize(&argc, argv);
    CounterReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(
        {{"pinch frame, 5,000 / 50 colliders", "Ratio_PinchOverManyColliders", 1.05}}, 36);
    benchmark::Shutdown();
}
