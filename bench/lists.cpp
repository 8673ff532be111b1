// The list widgets at a large size against a small one, measured interleaved
// in one run (batches alternate, the best batch of each counts):
//   - the fixed-size list scrolled through the middle of 100,000 entries
//     against 100 (per frame; the item objects stay the same);
//   - the chat log's AddNumber(1) at the bottom of 100,000 entries against 100;
//   - the loop list's MoveToIndex to the middle of 1,000,000 entries against 1,000;
//   - the carousel turning with 100,000 entries against 10 (per frame);
//   - the smooth mask over 200 children against 20 (per frame).
// Prints the ratios at the end.
#include <benchmark/benchmark.h>

#include <chrono>

#include "CounterReporter.h"
#include "app/Modules.h"
#include "client/resources/ResModuleUtility.h"
#include "client/ui/widgets/SmoothMask.h"
#include "client/ui/widgets/UICircleView.h"
#include "client/ui/widgets/UILoopListView.h"
#include "client/ui/widgets/UIScrollView.h"
#include "client/ui/widgets/UIWrapContent.h"
#include "client/ui/widgets/UIWrapVarContent.h"
#include "engine/assets/Shader.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Console.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/controls/LoopListView.h"
#include "engine/ui/events/PointerEventData.h"

namespace {

using Clock = std::chrono::steady_clock;

// Makes a rect whose two anchors and pivot sit in the same corner, the top left, so its position
// is measured from there and its size does not stretch with the parent.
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
    // Each List keeps its own position and direction, so switching between the small and the big
    // one does not disturb the scroll of either.
    float y = 1000;
    float step = 300;

    List(engine::SceneObject* canvas, int entries) {
        view = engine::SceneObject::CreateWithNode<engine::RectNode>("View", canvas);
        view->nodeAs<engine::RectNode>()->SetSizeDelta({200, 500});
        // Height 0 is a placeholder; the ContentSizeFitter below takes it from the layout's
        // preferred size.
        content = Rect("Content", view, {200, 0});
        auto* scroll = view->AddComponent<client::UIScrollView>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        auto* layout = content->sceneObject()->AddComponent<engine::VerticalLayoutGroup>();
        layout->SetSpacing(10);
        // With this and the next setting off, rows keep their own height of 90 and are not
        // stretched to fill the content.
        layout->SetChildControlHeight(false);
        layout->SetChildForceExpandHeight(false);
        content->sceneObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
            engine::ContentSizeFitter::FitMode::PreferredSize);
        // The row is a template: inactive, and a child of the view, not of the content, so it does
        // not count among the content's children.
        engine::RectNode* row = Rect("Row", view, {200, 90});
        row->sceneObject()->SetActive(false);
        wrap = content->sceneObject()->AddComponent<client::UIWrapContent>();
        // The template has to be in place before SetDataNum gives the list its entries.
        wrap->_renderItems = {row};
        wrap->SetDataNum(entries);
    }
    // Back and forth through the same stretch, 300 units a frame.
    void Step() {
        y += step;
        // y climbs from 1000 to 8200, turns, falls to 700 and turns again. 100 rows at a pitch of
        // 100 are 9,990 units tall and the view shows 500, so even the small list is never
        // scrolled past its end.
        if (y > 8000 || y < 1000) step = -step;
        content->SetAnchoredPosition({0, y});
    }
};

// Returns the mean nanoseconds per frame. The scroll step is timed along with the frame it
// affects.
double Batch(engine::Player& player, List& list, int frames) {
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        list.Step();
        player.Frame();
    }
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / frames;
}

// Both lists live under one canvas, with one of them active at a time, so a batch pays for the
// list it scrolls and not for the other.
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
    // Taken after three frames, when the list has made its items; compared with the count after
    // the run.
    const size_t objects = big.content->sceneObject()->childCount();
    double bestSmall = 1e300, bestBig = 1e300;
    for (auto _ : state) {
        // The switch is made before Batch starts its clock. Whatever it leaves for the next frame
        // is timed, spread over 20 frames.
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
    // Reported as 1 if the big list holds a different number of item objects after the scrolling
    // than before, 0 if it kept them.
    state.counters["objects_changed"] = double(big.content->sceneObject()->childCount() != objects);
}
BENCHMARK(Ratio_WrapContentScroll)->Iterations(200);

// A Player on a 1600 x 900 screen with a canvas.
struct Stage {
    // A member, so it is constructed before the constructor's body creates the canvas, and it
    // lives until the benchmark function returns.
    engine::Player player;
    engine::SceneObject* canvas = nullptr;
    Stage() {
        engine::Console::SetEcho(false);
        app::InstallHostModules();
        engine::Screen::SetResolution(1600, 900);
        engine::Screen::ApplyPendingChanges();
        canvas = engine::SceneObject::Create("canvas");
        canvas->AddComponent<engine::Canvas>();
    }
};

// Creates a view that scrolls along one axis only and hands its content back through the reference
// parameter. The content is as wide as the view and starts with height 0.
engine::SceneObject* View(engine::SceneObject* canvas, engine::RectNode*& content,
                          engine::Vector2 size, bool horizontal) {
    engine::SceneObject* view =
        engine::SceneObject::CreateWithNode<engine::RectNode>("View", canvas);
    view->nodeAs<engine::RectNode>()->SetSizeDelta(size);
    content = Rect("Content", view, {size.x, 0});
    auto* scroll = view->AddComponent<client::UIScrollView>();
    scroll->SetContent(content);
    scroll->SetHorizontal(horizontal);
    scroll->SetVertical(!horizontal);
    return view;
}

// Runs body in batches on a and b by turns; the ratio of their best batches.
template <class A, class B>
void Interleaved(benchmark::State& state, int perBatch, A&& a, B&& b) {
    // The first body must be the small case and the second the big one: the counter names and the
    // ratio, b over a, depend on that order.
    double bestA = 1e300, bestB = 1e300;
    // Takes the body by reference, so whatever state it holds carries over between batches.
    // Returns the mean nanoseconds per call.
    auto time = [perBatch](auto& body) {
        const auto start = Clock::now();
        for (int i = 0; i < perBatch; ++i) body();
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / perBatch;
    };
    for (auto _ : state) {
        bestA = std::min(bestA, time(a));
        bestB = std::min(bestB, time(b));
    }
    state.counters["ratio"] = bestB / bestA;
    state.counters["small_ns"] = bestA;
    state.counters["big_ns"] = bestB;
}

// Times AddNumber alone: no frame runs inside the measured bodies, so layout or drawing left to a
// frame is not part of the ratio.
void Ratio_ChatAddAtTheBottom(benchmark::State& state) {
    Stage stage;
    auto makeLog = [&](int entries) {
        engine::RectNode* content = nullptr;
        View(stage.canvas, content, {200, 300}, false);
        // The message template goes under the view, the content's parent, and stays inactive.
        engine::RectNode* msg = Rect("Msg", content->sceneObject()->parent(), {200, 50});
        msg->sceneObject()->SetActive(false);
        auto* log = content->sceneObject()->AddComponent<client::UIWrapVarContent>();
        log->_renderItems = {msg};
        log->_maxGONum = 10;
        log->_space = 5;
        // A frame passes between setting up the component and adding entries, so it has started by
        // then.
        stage.player.Frame();
        log->AddNumber(entries);
        return log;
    };
    client::UIWrapVarContent* small = makeLog(100);
    client::UIWrapVarContent* big = makeLog(100000);
    // Both looking at their last entry, so each new one turns the ring.
    for (client::UIWrapVarContent* log : {small, big}) log->ScrollHowMove(0);
    stage.player.RunFrames(2);
    // A log that is not at its end would not turn its items on a new entry, and the benchmark
    // would time a cheaper path.
    if (small->lastShown() != small->count() || big->lastShown() != big->count())
        state.SkipWithError("the logs do not show their last entries");
    // The entries really are added, so both logs grow by 50 per batch. Over 200 iterations the
    // small one goes from 100 to 10,100 and the big one from 100,000 to 110,000.
    Interleaved(
        state, 50, [&] { small->AddNumber(1); }, [&] { big->AddNumber(1); });
}
BENCHMARK(Ratio_ChatAddAtTheBottom)->Iterations(200);

// Times MoveToIndex alone, with jumps around the middle of each list and no frames in between.
void Ratio_LoopListMoveToMiddle(benchmark::State& state) {
    Stage stage;
    auto makeList = [&](int entries) {
        engine::RectNode* content = nullptr;
        engine::SceneObject* view = View(stage.canvas, content, {200, 300}, false);
        engine::RectNode* row = Rect("Row", view, {200, 50});
        row->sceneObject()->SetActive(false);
        // Two components work together here: the client list is given the engine list and the row,
        // and both need their template before InitView.
        auto* engineList = view->AddComponent<engine::LoopListView>();
        engineList->SetItemTemplates({row->sceneObject()});
        auto* list = view->AddComponent<client::UILoopListView>();
        list->mLoopListView = engineList;
        list->mItemPrefab = row->sceneObject();
        stage.player.Frame();
        list->InitView(entries);
        stage.player.Frame();
        return list;
    };
    client::UILoopListView* small = makeList(1000);
    client::UILoopListView* big = makeList(1000000);
    // Shared by both lists. It makes the target alternate, 507 then 500 in the small list, so a
    // call never asks for the index the list is already at. That needs an even batch size: with an
    // odd one, a list's next batch would begin at the index where its last one ended.
    int flip = 0;
    auto move = [&flip](client::UILoopListView* list, int count) {
        flip = 1 - flip;
        list->MoveToIndex(count / 2 + flip * 7, 0);
    };
    Interleaved(
        state, 20, [&] { move(small, 1000); }, [&] { move(big, 1000000); });
}
BENCHMARK(Ratio_LoopListMoveToMiddle)->Iterations(200);

// Does its own timing instead of using Interleaved, because the circles must be switched on and
// off between batches, outside the clock.
void Ratio_CircleTurning(benchmark::State& state) {
    Stage stage;
    auto makeCircle = [&](int entries) {
        engine::RectNode* content = nullptr;
        engine::SceneObject* view = View(stage.canvas, content, {1200, 600}, true);
        engine::RectNode* card = Rect("Card", view, {100, 100});
        card->sceneObject()->SetActive(false);
        auto* circle = view->AddComponent<client::UICircleView>();
        // The scroll view and the item template are set before SetDataCount, which needs them to
        // lay out the cards.
        circle->scrollView = view->GetComponent<client::UIScrollView>();
        circle->itemGo = card->sceneObject();
        circle->SetDataCount(entries, true);
        stage.player.Frame();
        circle->MoveToIndex(entries / 2);
        engine::PointerEventData data;
        // The drag is begun once here and never ended, so the OnDrag calls in turn all continue
        // the same drag.
        circle->OnBeginDrag(data);
        return circle;
    };
    client::UICircleView* small = makeCircle(10);
    client::UICircleView* big = makeCircle(100000);
    // One drag of 40 units to the same side and the frame that follows; a batch of 20 turns the
    // circle by 800 units.
    auto turn = [&stage](client::UICircleView* circle) {
        engine::PointerEventData data;
        data.delta = {40, 0};
        circle->OnDrag(data);
        stage.player.Frame();
    };
    // Both start inactive, so the first batch already runs with one circle active, like the later
    // ones.
    small->sceneObject()->SetActive(false);
    big->sceneObject()->SetActive(false);
    auto on = [](client::UICircleView* c, bool active) { c->sceneObject()->SetActive(active); };
    double bestSmall = 1e300, bestBig = 1e300;
    for (auto _ : state) {
        on(small, true);
        const auto s0 = Clock::now();
        for (int i = 0; i < 20; ++i) turn(small);
        bestSmall = std::min(
            bestSmall, std::chrono::duration<double, std::nano>(Clock::now() - s0).count() / 20);
        // Switched off after the time is taken, so the frames of the big circle do not include the
        // small one.
        on(small, false);
        on(big, true);
        const auto b0 = Clock::now();
        for (int i = 0; i < 20; ++i) turn(big);
        bestBig = std::min(
            bestBig, std::chrono::duration<double, std::nano>(Clock::now() - b0).count() / 20);
        on(big, false);
    }
    state.counters["ratio"] = bestBig / bestSmall;
}
BENCHMARK(Ratio_CircleTurning)->Iterations(100);

// The mask is expected to cost more with more children, so this ratio shows whether the cost grows
// in step with their number, not whether it stays flat.
void Ratio_SmoothMaskFrame(benchmark::State& state) {
    Stage stage;
    // Static, so the shaders outlive the stage and the masks that keep pointers to them.
    static engine::Shader imageShader("UI/SmoothMaskImage");
    static engine::Shader textShader("UI/SmoothMaskText");
    stage.canvas->AddComponent<client::ResModuleUtility>();
    auto makeMask = [&](int children) {
        engine::SceneObject* mask =
            engine::SceneObject::CreateWithNode<engine::RectNode>("Mask", stage.canvas);
        mask->nodeAs<engine::RectNode>()->SetSizeDelta({400, 400});
        // Kept inactive while the shaders, the canvas rect and the children are added, so that
        // enabling it below finds everything in place.
        mask->SetActive(false);
        auto* smooth = mask->AddComponent<client::SmoothMask>();
        smooth->imageMaskShader = &imageShader;
        smooth->textMaskShader = &textShader;
        smooth->m_CanvasRect = stage.canvas->nodeAs<engine::RectNode>();
        for (int i = 0; i < children; ++i)
            Rect("Child", mask, {50, 50})->sceneObject()->AddComponent<engine::Image>();
        mask->SetActive(true);
        stage.player.Frame();
        return mask;
    };
    engine::SceneObject* small = makeMask(20);
    engine::SceneObject* big = makeMask(200);
    double bestSmall = 1e300, bestBig = 1e300;
    // Takes the mask to measure first and the one to switch off second. The loop swaps the two
    // arguments, so one mask is active during a batch.
    auto frames = [&stage](engine::SceneObject* on, engine::SceneObject* off) {
        off->SetActive(false);
        on->SetActive(true);
        stage.player.Frame();  // enabling gathers again; not measured
        const auto start = Clock::now();
        for (int i = 0; i < 20; ++i) stage.player.Frame();
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / 20;
    };
    for (auto _ : state) {
        bestSmall = std::min(bestSmall, frames(small, big));
        bestBig = std::min(bestBig, frames(big, small));
    }
    state.counters["ratio"] = bestBig / bestSmall;
}
BENCHMARK(Ratio_SmoothMaskFrame)->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CounterReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The limits follow from the sizes. 200 children are 10 times 20, so 11 allows linear growth
    // plus a tenth; the 1.1 rows should hardly depend on the entry count, and the loop list may
    // take twice as long for 1,000 times the entries.
    reporter.PrintRatios({{"wrap content scroll 100000 / 100", "Ratio_WrapContentScroll", 1.1},
                          {"chat AddNumber(1) 100000 / 100", "Ratio_ChatAddAtTheBottom", 1.1},
                          {"loop list MoveToIndex 1000000 / 1000", "Ratio_LoopListMoveToMiddle", 2},
                          {"circle turning 100000 / 10", "Ratio_CircleTurning", 1.1},
                          {"smooth mask frame 200 / 20 children", "Ratio_SmoothMaskFrame", 11}},
                         38);
    benchmark::Shutdown();
    return 0;
}
