// The rich text's layout and parse against themselves at ten or twenty times
// the size (linear growth), its plain layout against the engine's text
// layout, and a label with an eight-way outline against the same label
// without it, each pair measured interleaved in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "CounterReporter.h"
#include "client/ui/widgets/OrvRichText.h"
#include "client/ui/widgets/OrvRichTextParser.h"
#include "client/ui/widgets/OutLineEx.h"
#include "client/ui/widgets/UIText.h"
#include "client/ui/widgets/UITypeWriter.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/text/TextGenerator.h"
#include "engine/ui/text/Utf8.h"

namespace {

// Batches of the two alternate; the best batch of each counts.
template <class Base, class Other>
void Ratio(benchmark::State& state, const Base& base, const Other& other, int batch) {
    using Clock = std::chrono::steady_clock;
    // Returns the time of the whole batch, not of one call. Several calls per clock reading keep
    // the clock's own cost small beside short bodies.
    auto time = [batch](const auto& body) {
        auto start = Clock::now();
        for (int i = 0; i < batch; ++i) body();
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    };
    double bestBase = 1e300, bestOther = 1e300;
    for (auto _ : state) {
        bestBase = std::min(bestBase, time(base));
        bestOther = std::min(bestOther, time(other));
    }
    // Divided by batch to give the time of one call. The ratio needs no division, because both
    // sides run the same number of calls; base is the denominator.
    state.counters["base_ns"] = bestBase / batch;
    state.counters["other_ns"] = bestOther / batch;
    state.counters["ratio"] = bestOther / bestBase;
}

// Appends whole units until the text has at least chars code points, tags included. A unit has 45,
// so 1,000 gives 23 units (1,035 code points) and 20,000 gives 445 (20,025). Recounting the whole
// text for each unit is slow, but happens before any timing.
std::string ChatText(size_t chars) {
    const std::string unit = "<color=#ff0000>红色</color>和<u>下划线</u>与普通文字abc ";
    std::string out;
    while (engine::CountCodepoints(out) < chars) out += unit;
    return out;
}

std::string Repeat(const std::string& unit, size_t times) {
    std::string out;
    out.reserve(unit.size() * times);
    for (size_t i = 0; i < times; ++i) out += unit;
    return out;
}

// Members are initialised in the order they are declared, so the player exists before the canvas
// object is created. Keep that order.
struct Scene {
    engine::Player player;
    engine::Canvas* canvas = engine::SceneObject::Create("Canvas")->AddComponent<engine::Canvas>();
    template <class T>
    T* Add(const std::string& name) {
        auto* o =
            engine::SceneObject::CreateWithNode<engine::RectNode>(name, canvas->sceneObject());
        // The width decides where lines wrap. Ratio_RichPlainVsGenerator gives its generator the
        // same extents, so a change here must be made there too.
        o->nodeAs<engine::RectNode>()->SetSizeDelta({600, 100000});
        return o->AddComponent<T>();
    }
};

// One scene shared by the benchmarks and built on first use. Widgets added to it are not removed
// here, and the static pointers in the benchmarks rely on that.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

client::OrvRichText* Rich(const std::string& text) {
    auto* r = TheScene().Add<client::OrvRichText>("rich");
    r->text = text;
    // About a billion, far above the longest text used here, so that a character limit does not
    // shorten the large label and flatter its ratio.
    r->maxChars = 1 << 30;
    r->verticalOverflow = engine::VerticalWrapMode::Overflow;
    return r;
}

void Ratio_RichLayout20k(benchmark::State& state) {
    // Static, so another call of this function reuses the two labels instead of adding more to the
    // shared scene. It also lets the lambdas use them without a capture.
    static auto* small = Rich(ChatText(1000));
    static auto* large = Rich(ChatText(20000));
    Ratio(
        state, [] { small->Layout(); }, [] { large->Layout(); }, 4);
}

// Parses the unit repeated 10,000 and 100,000 times. Time that grows linearly gives a ratio near
// 10, quadratic time one near 100.
void ParseRatio(benchmark::State& state, const std::string& unit) {
    const std::string small = Repeat(unit, 10000), large = Repeat(unit, 100000);
    std::vector<int> mask;
    std::map<int, std::string> param;
    std::map<std::string, int> preload;
    auto parse = [&](const std::string& s) {
        benchmark::DoNotOptimize(client::OrvRichTextParser::Parse(s, mask, param, preload, true));
    };
    Ratio(
        state, [&] { parse(small); }, [&] { parse(large); }, 2);
}
void Ratio_ParseLessThan(benchmark::State& state) {
    // None of these brackets is ever closed. A parser that searched the rest of the text for the
    // end of each one would take quadratic time.
    ParseRatio(state, "<");
}
void Ratio_ParseOpenUrl(benchmark::State& state) {
    // The same trap with a tag name and an equals sign, so the parser gets as far as looking for a
    // value that has no end.
    ParseRatio(state, "<url=");
}

void Ratio_RichPlainVsGenerator(benchmark::State& state) {
    // 29 characters times 35, so 1,015 characters without any tags.
    const std::string plain = Repeat("plain text for the chat line ", 35);
    static auto* rich = Rich(plain);
    engine::TextGenerator generator;
    engine::TextSettings settings;
    settings.fontSize = 28;
    settings.generationExtents = {600, 100000};
    settings.verticalOverflow = engine::VerticalWrapMode::Overflow;
    Ratio(
        state, [&] { generator.Populate(plain, settings); }, [] { rich->Layout(); }, 20);
}

void Ratio_Outline8(benchmark::State& state) {
    const std::string text = Repeat("abcdefghij", 100);
    static auto* plain = TheScene().Add<client::UIText>("plain");
    static auto* outlined = TheScene().Add<client::UIText>("outlined");
    // The initialiser runs on the first call only. Run again, it would add a second OutLineEx to
    // the same label.
    static bool once = [&] {
        plain->SetBase(text);
        outlined->SetBase(text);
        outlined->sceneObject()->AddComponent<client::OutLineEx>()->type =
            client::OutLineEx::OutLineType::OutLine8;
        return true;
    }();
    benchmark::DoNotOptimize(once);
    Ratio(
        state, [] { plain->Rebuild(); }, [] { outlined->Rebuild(); }, 10);
}

// A revealing typewriter's rebuild (the alpha pass over its listed vertices)
// against the plain rebuild of the same 2,000 characters.
void Ratio_TypeWriterFrame(benchmark::State& state) {
    const std::string text = Repeat("typewriter", 200);
    static auto* plain = TheScene().Add<client::UIText>("plainTyped");
    static auto* typed = TheScene().Add<client::UIText>("typed");
    // Set up once, like the labels. The text is set before Play, and both labels get the same
    // text, so the rebuilds differ only by the writer.
    static auto* writer = [&] {
        plain->SetBase(text);
        typed->SetBase(text);
        auto* w = typed->sceneObject()->AddComponent<client::UITypeWriter>();
        w->Play();
        return w;
    }();
    benchmark::DoNotOptimize(writer);
    Ratio(
        state, [] { plain->Rebuild(); }, [] { typed->Rebuild(); }, 10);
}

// An iteration times one batch of each side, so 50 iterations with a batch of 10 make 500 rebuilds
// per label.
BENCHMARK(Ratio_TypeWriterFrame)->Iterations(50);
BENCHMARK(Ratio_RichLayout20k)->Iterations(20);
BENCHMARK(Ratio_ParseLessThan)->Iterations(20);
BENCHMARK(Ratio_ParseOpenUrl)->Iterations(20);
BENCHMARK(Ratio_RichPlainVsGenerator)->Iterations(50);
BENCHMARK(Ratio_Outline8)->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CounterReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // For the three growth pairs the last number is the size ratio plus a tenth: 22 for 20 times
    // the text, 11 for 10 times.
    reporter.PrintRatios({{"rich layout 20k / 1k chars", "Ratio_RichLayout20k", 22},
                          {"parse 100k / 10k \"<\"", "Ratio_ParseLessThan", 11},
                          {"parse 100k / 10k \"<url=\"", "Ratio_ParseOpenUrl", 11},
                          {"rich plain / text layout", "Ratio_RichPlainVsGenerator", 2},
                          {"OutLine8 / plain rebuild", "Ratio_Outline8", 3},
                          {"typewriter / plain rebuild", "Ratio_TypeWriterFrame", 1.2}},
                         28);
    benchmark::Shutdown();
    return 0;
}
