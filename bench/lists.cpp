// The fixed-size recycling list scrolled through the middle of 100,000
// entries against the same scroll over 100 entries, measured interleaved in
// one run: the per-frame cost should not depend on the entry count, and the
// item objects stay the same. Prints the ratio at the end.
#include <benchmark/benchmark.h>

#include <chrono>

#include "CounterReporter.h"
#include "app/Modules.h"
#include "client/ui/widgets/UIScrollView.h"
#include "client/ui/widgets/UIWrapContent.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Console.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectNode.h"

namespace {

using Clock = std::chrono::steady_clock;

engine::RectNode* Rect(const char* name, engine::SceneObject* parent, engine::Vector2 size) {
    auto* r = engine::SceneObject::CreateWithNode<engine::RectNode>(name, parent)
                  ->nodeAs<engine::RectNode>();
    r->SetSizeDelta(size);
    r->SetAnchorMin({0, 1});
    r->SetAnchorMax({0, 1});
    r->SetPivot({0, 1});
    return r;
}

// A 200 x 500 vertical list of 90-unit rows, 10 apart.
struct List {
    engine::SceneObject* view = nullptr;
    engine::RectNode* content = nullptr;
    client::UIWrapContent* wrap = nullptr;
    float y = 1000;
    float step = 300;

    List(engine::SceneObject* canvas, int entries) {
        view = engine::SceneObject::CreateWithNode<engine::RectNode>("View", canvas);
        view->nodeAs<engine::RectNode>()->SetSizeDelta({200, 500});
        content = Rect("Content", view, {200, 0});
        auto* scroll = view->AddComponent<client::UIScrollView>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        auto* layout = content->sceneObject()->AddComponent<engine::VerticalLayoutGroup>();
        layout->SetSpacing(10);
        layout->SetChildControlHeight(false);
        layout->SetChildForceExpandHeight(false);
        content->sceneObject()
            ->AddComponent<engine::ContentSizeFitter>()
            ->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
        engine::RectNode* row = Rect("Row", view, {200, 90});
        row->sceneObject()->SetActive(false);
        wrap = content->sceneObject()->AddComponent<client::UIWrapContent>();
        wrap->_renderItems = {row};
        wrap->SetDataNum(entries);
    }
    // Back and forth through the same stretch, 300 units a frame.
    void Step() {
        y += step;
        if (y > 8000 || y < 1000) step = -step;
        content->SetAnchoredPosition({0, y});
    }
};

double Batch(engine::Player& player, List& list, int frames) {
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        list.Step();
        player.Frame();
    }
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / frames;
}

void Ratio_WrapContentScroll(benchmark::State& state) {
    engine::Console::SetEcho(false);
    app::InstallHostModules();
    engine::Player player;
    engine::Screen::SetResolution(1600, 900);
    engine::Screen::ApplyPendingChanges();
    engine::SceneObject* canvas = engine::SceneObject::Create("canvas");
    canvas->AddComponent<engine::Canvas>();
    List small(canvas, 100);
    List big(canvas, 100000);
    player.RunFrames(3);
    const size_t objects = big.content->sceneObject()->childCount();
    double bestSmall = 1e300, bestBig = 1e300;
    for (auto _ : state) {
        big.view->SetActive(false);
        small.view->SetActive(true);
        bestSmall = std::min(bestSmall, Batch(player, small, 20));
        small.view->SetActive(false);
        big.view->SetActive(true);
        bestBig = std::min(bestBig, Batch(player, big, 20));
    }
    state.counters["ratio"] = bestBig / bestSmall;
    state.counters["small_ns"] = bestSmall;
    state.counters["big_ns"] = bestBig;
    state.counters["objects_changed"] =
        double(big.content->sceneObject()->childCount() != objects);
}
BENCHMARK(Ratio_WrapContentScroll)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CounterReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios({{"wrap content scroll 100000 / 100", "Ratio_WrapContentScroll", 1.1}},
                         34);
    benchmark::Shutdown();
    return 0;
}
