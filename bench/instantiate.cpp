// Instantiate of a 100-object template (two registered components per object,
// a few fields each, one reference inside the tree), against building the same
// tree by hand in code. Both include destroying the result.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/core/describe/CoreModule.h"
#include "engine/platform/Console.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/Module.h"
#include "engine/serialize/Instantiate.h"

namespace {

using namespace engine;

// Plain value fields and no overridden callbacks, so it adds data to copy but no behaviour of its
// own.
class Spinner : public Behaviour {
  public:
    float speed = 0;
    Vector3 axis{0, 1, 0};
    int turns = 0;
};

// Adds what Spinner lacks: a string, and a reference to another object of the same tree.
class Label : public Component {
  public:
    std::string text;
    Color tint;
    Ref<SceneObject> anchor;  // the object's parent, or the root
};

// Both clone benchmarks call this, so it runs more than once in a process and has to bear repeated
// registration. BM_BuildByHand does without it, as it sets the fields directly.
void RegisterTypes() {
    reflect::Install(CoreModule());
    reflect::Class<Spinner, reflect::Use::Saved>("BenchSpinner")
        .Field("speed", &Spinner::speed)
        .Field("axis", &Spinner::axis)
        .Field("turns", &Spinner::turns);
    reflect::Class<Label, reflect::Use::Saved>("BenchLabel")
        .Field("text", &Label::text)
        .Field("tint", &Label::tint)
        .Field("anchor", &Label::anchor);
}

// Shared by the template and the hand-built tree, so both hold the same components and values.
// axis keeps its default.
void Fill(SceneObject& o, SceneObject& anchor, int i) {
    o.node()->SetLocalPosition({float(i), 0, 0});
    auto* s = o.AddComponent<Spinner>();
    s->speed = float(i);
    s->turns = i;
    auto* l = o.AddComponent<Label>();
    l->text = "label";
    l->tint = Color(1, 0, 0);
    l->anchor = &anchor;
}

// 1 root, 9 children, 10 grandchildren each: 100 objects.
template <class MakeChild>
void BuildTree(SceneObject& root, MakeChild&& makeChild) {
    // Numbers the objects in creation order, parent before children: the root is 0, the first
    // child 1, its leaves 2 to 11, the second child 12, and the last leaf 99.
    int i = 0;
    // The root has no parent in the tree, so it serves as its own anchor.
    Fill(root, root, i++);
    for (int a = 0; a < 9; ++a) {
        SceneObject& child = makeChild("child", root);
        Fill(child, root, i++);
        for (int b = 0; b < 10; ++b) Fill(makeChild("leaf", child), child, i++);
    }
}

// Builds the tree detached and returns ownership to the caller. Place is handed each new object
// together with its parent, so the root is the one object left to own.
std::unique_ptr<SceneObject> MakeTemplate() {
    auto root = SceneObject::CreateDetached("template");
    BuildTree(*root, [](const char* name, SceneObject& parent) -> SceneObject& {
        return *SceneObject::Place(SceneObject::CreateDetached(name), &parent);
    });
    return root;
}

// Differs from MakeTemplate in making its objects with Create, under the Player above.
void BM_BuildByHand(benchmark::State& state) {
    Console::SetEcho(false);
    Player player;
    for (auto _ : state) {
        SceneObject* root = SceneObject::Create("byHand");
        BuildTree(*root, [](const char* name, SceneObject& parent) -> SceneObject& {
            return *SceneObject::Create(name, &parent);
        });
        // Inside the timed loop: the cost of destruction counts, and trees do not pile up from one
        // pass to the next.
        Object::DestroyImmediate(root);
    }
}
BENCHMARK(BM_BuildByHand)->Unit(benchmark::kMicrosecond);

// Registration and the template are prepared once, before timing. The template stays the same
// object through all passes.
void BM_Instantiate(benchmark::State& state) {
    Console::SetEcho(false);
    RegisterTypes();
    Player player;
    auto original = MakeTemplate();
    for (auto _ : state) Object::DestroyImmediate(Instantiate(*original));
}
BENCHMARK(BM_Instantiate)->Unit(benchmark::kMicrosecond);

// Makes no Player, unlike the two benchmarks above, and clones the same template with
// CloneDetached in place of Instantiate.
void BM_CloneDetached(benchmark::State& state) {
    RegisterTypes();
    auto original = MakeTemplate();
    for (auto _ : state) benchmark::DoNotOptimize(CloneDetached(*original));
}
BENCHMARK(BM_CloneDetached)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
