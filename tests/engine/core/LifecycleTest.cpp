/*
 * Checks the order in which objects, components, scenes and player hooks get their callbacks.
 * Trace behaviours append entries such as "a.start" to a shared list, and the tests compare the
 * whole list, so a missing, extra or misplaced call fails. Creating and enabling happen inside the
 * call that makes or activates an object, starting and updating wait for player.Frame(), and
 * requested destruction and scene loads come at the frame's end. Many tests clear the list after
 * their setup to look at one step alone.
 */
#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"
#include "engine/core/Node.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/engine/core/TraceBehaviour.h"

namespace engine::test {
namespace {

using Trace = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
  protected:
    Trace trace;  // outlives the player, whose shutdown still logs
    Player player;
};

TEST_F(LifecycleTest, CreateEnableNowStartOnFirstFrameThenUpdates) {
    auto* o = SceneObject::Create("a");
    o->AddComponent<TraceBehaviour>(&trace, "a");
    EXPECT_EQ(trace, (Trace{"a.create", "a.enable"}));
    player.Frame();
    EXPECT_EQ(trace, (Trace{"a.create", "a.enable", "a.start", "a.update", "a.late"}));
}

TEST_F(LifecycleTest, InactiveParentDefersCreationUntilActivation) {
    auto* parent = SceneObject::Create("p");
    parent->SetActive(false);
    auto* child = SceneObject::Create("c", parent);
    // The component exists from here on, but its callbacks wait until every ancestor is active.
    auto* b = child->AddComponent<TraceBehaviour>(&trace, "c");
    player.Frame();
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    parent->SetActive(true);
    EXPECT_EQ(trace, (Trace{"c.create", "c.enable"}));
    trace.clear();
    parent->SetActive(false);
    EXPECT_EQ(trace, (Trace{"c.disable"}));
    EXPECT_TRUE(child->activeSelf());  // the child's own flag is untouched
    trace.clear();
    parent->SetActive(true);
    EXPECT_EQ(trace, (Trace{"c.enable"}));  // created once only
    player.Frame();
    // Only the last frame counts, because the one run while the parent was inactive gave no
    // update.
    EXPECT_EQ(b->updates, 1);
}

TEST_F(LifecycleTest, DisabledBehaviourIsCreatedButNotEnabledOrStarted) {
    auto* parent = SceneObject::Create("p");
    // Keeps the component asleep while it is switched off below; on an active object, AddComponent
    // would have enabled it already.
    parent->SetActive(false);
    auto* b = parent->AddComponent<TraceBehaviour>(&trace, "b");
    b->SetEnabled(false);
    parent->SetActive(true);
    EXPECT_EQ(trace, (Trace{"b.create"}));
    player.Frame();
    EXPECT_EQ(trace, (Trace{"b.create"}));
    b->SetEnabled(true);
    player.Frame();
    EXPECT_EQ(trace, (Trace{"b.create", "b.enable", "b.start", "b.update", "b.late"}));
}

TEST_F(LifecycleTest, StartNeverRunsInsideTheCreatingCall) {
    struct Spawner : Behaviour {
        Trace* trace;
        explicit Spawner(Trace* t) : trace(t) {}
        void OnUpdate() override {
            // Limits the spawning to the first frame, so the second shows just the new object's
            // own callbacks.
            if (Time::frameCount() == 1) {
                SceneObject::Create("late")->AddComponent<TraceBehaviour>(trace, "late");
                trace->push_back("spawned");
            }
        }
    };
    SceneObject::Create("s")->AddComponent<Spawner>(&trace);
    player.Frame();
    // Although made in the middle of the updates, the new component gets neither start nor update
    // in this frame.
    EXPECT_EQ(trace, (Trace{"late.create", "late.enable", "spawned"}));
    player.Frame();
    EXPECT_EQ(trace, (Trace{"late.create", "late.enable", "spawned", "late.start", "late.update",
                            "late.late"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndClearsRefs) {
    auto* parent = SceneObject::Create("p");
    auto* child = SceneObject::Create("c", parent);
    parent->AddComponent<TraceBehaviour>(&trace, "p");
    child->AddComponent<TraceBehaviour>(&trace, "c");
    player.Frame();
    trace.clear();

    // The references turn null when their objects are destroyed, so they can be tested afterwards,
    // unlike the raw pointers.
    Ref<SceneObject> parentRef(parent), childRef(child);
    Object::Destroy(parent);
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(trace.empty());
    player.Frame();
    // Updates still run in the frame of the request; the whole subtree is
    // disabled, then destroyed.
    EXPECT_EQ(trace, (Trace{"p.update", "c.update", "p.late", "c.late", "p.disable", "c.disable",
                            "p.destroy", "c.destroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(player.scenes().activeScene().rootCount(), 0u);
}

TEST_F(LifecycleTest, DestroyImmediateRefusesInsideOwnCallback) {
    struct SelfDestroyer : Behaviour {
        // Starts as true, so a false can only come from the refused call.
        bool result = true;
        // Carrying this out would free the component whose update is still running. The call
        // returns false and leaves the object alive, which is why b can be read after the frame.
        void OnUpdate() override { result = Object::DestroyImmediate(sceneObject()); }
    };
    auto* o = SceneObject::Create("x");
    auto* b = o->AddComponent<SelfDestroyer>();
    player.Frame();
    EXPECT_FALSE(b->result);
    Ref<SceneObject> ref(o);
    EXPECT_TRUE(Object::DestroyImmediate(o));
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ComponentRemovalRunsItsCallbacksOnly) {
    auto* o = SceneObject::Create("o");
    auto* a = o->AddComponent<TraceBehaviour>(&trace, "a");
    o->AddComponent<TraceBehaviour>(&trace, "b");
    trace.clear();
    Object::Destroy(a);
    // Queries stop finding the component at once, even though it still starts and updates in the
    // coming frame.
    EXPECT_EQ(o->GetComponents<TraceBehaviour>().size(), 1u);  // hidden at once
    player.Frame();
    // Alive until the end of the frame, like an object.
    EXPECT_EQ(trace, (Trace{"a.start", "b.start", "a.update", "b.update", "a.late", "b.late",
                            "a.disable", "a.destroy"}));
}

TEST(FixedStepTest, FixedStepsComeFromTheScaledTimeAccumulator) {
    PlayerOptions opts;
    opts.frameTime = 0.05;
    // Does not divide the frame time, so a remainder has to be carried. Without it the second
    // frame would take two steps and the total would be 4, not 5.
    opts.fixedStep = 0.02;
    Trace trace;
    Player player(opts);
    auto* b = SceneObject::Create("f")->AddComponent<TraceBehaviour>(&trace, "f");
    player.Frame();  // 0.05: two steps, 0.01 left
    EXPECT_EQ(b->fixedUpdates, 2);
    player.Frame();  // 0.06: three steps
    EXPECT_EQ(b->fixedUpdates, 5);
    Time::SetTimeScale(0.5);
    player.Frame();  // 0.025 scaled: one step, 0.005 left
    EXPECT_EQ(b->fixedUpdates, 6);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.025f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.05f);
}

TEST_F(LifecycleTest, SceneLoadDestroysAllButSurvivors) {
    player.scenes().RegisterBuilder("A", [this](Scene&) {
        SceneObject::Create("inA")->AddComponent<TraceBehaviour>(&trace, "inA");
        trace.push_back("built");
    });
    ASSERT_TRUE(player.scenes().LoadSceneNow("A"));
    // "built" comes first because objects made by a builder wake only after the builder has
    // returned.
    EXPECT_EQ(trace, (Trace{"built", "inA.create", "inA.enable"}));
    auto* keep = SceneObject::Create("keep");
    player.scenes().DontDestroyOnLoad(keep);
    Ref<SceneObject> keepRef(keep);
    trace.clear();
    // Returns whether the scene is known and leaves the load to the end of the frame, so the old
    // scene still gets a full frame. The failed request on the next line does not cancel this one.
    EXPECT_TRUE(player.scenes().LoadScene("A"));
    EXPECT_FALSE(player.scenes().LoadScene("missing"));
    player.Frame();
    EXPECT_EQ(trace, (Trace{"inA.start", "inA.update", "inA.late", "inA.disable", "inA.destroy",
                            "built", "inA.create", "inA.enable"}));
    EXPECT_TRUE(keepRef);
    EXPECT_EQ(player.scenes().activeScene().name(), "A");
}

TEST_F(LifecycleTest, ComponentQueries) {
    auto* root = SceneObject::Create("root");
    auto* mid = SceneObject::Create("mid", root);
    auto* leaf = SceneObject::Create("leaf", mid);
    auto* b = leaf->AddComponent<TraceBehaviour>(&trace, "b");
    EXPECT_EQ(root->GetComponentInChildren<TraceBehaviour>(), b);
    // The search begins at the object itself, so the leaf finds its own node and not its parent's.
    EXPECT_EQ(leaf->GetComponentInParent<Node>(), leaf->node());
    mid->SetActive(false);
    // An inactive object in between hides everything below it unless the search is told to include
    // inactive ones.
    EXPECT_EQ(root->GetComponentInChildren<TraceBehaviour>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<TraceBehaviour>(true), b);
    EXPECT_EQ(root->GetComponentsInChildren<TraceBehaviour>(true).size(), 1u);
    EXPECT_EQ(root->Find("mid/leaf"), leaf);
    leaf->SetName("renamed");
    // Components and nodes report the name of their object, so a rename shows in both.
    EXPECT_EQ(b->name(), "renamed");
    EXPECT_EQ(leaf->node()->name(), "renamed");
    EXPECT_EQ(root->Find("mid/nope"), nullptr);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST(PlayerSystemTest, SystemIsMadeOnceAndHooksRunInFrameOrder) {
    struct Recorder {
        std::vector<std::string> seen;
        Subscription a, b;
        // The later phase is hooked first on purpose: the result must follow the frame's phases,
        // not the order of registration.
        explicit Recorder(Player& p)
            : a(p.AddHook(FramePhase::CanvasRebuild, [this] { seen.push_back("rebuild"); })),
              b(p.AddHook(FramePhase::BeginFrame, [this] { seen.push_back("begin"); })) {}
    };
    Player player;
    // Looking for a system does not create it; System below does, and returns the same instance
    // from then on.
    EXPECT_EQ(player.FindSystem<Recorder>(), nullptr);
    auto& r = player.System<Recorder>();
    EXPECT_EQ(&player.System<Recorder>(), &r);
    player.Frame();
    EXPECT_EQ(r.seen, (std::vector<std::string>{"begin", "rebuild"}));
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST(PlayerInputPhaseTest, InputHookResetsWithEachPlayerAndOpensTheInputPhase) {
    std::vector<std::string> seen;
    // Registered before there is a player, so the first function runs when the player is made and
    // the second when its input phase opens.
    const Subscription hook = Player::AddInputPhaseHook({
        [&] { seen.push_back("reset"); },
        [&] { seen.push_back("begin"); },
    });
    {
        Player player;
        const Subscription phase =
            player.AddHook(FramePhase::Input, [&] { seen.push_back("input hook"); });
        // Posted work runs within the input phase, after its opening and before the hooks of that
        // phase, though it was queued after the hook was added.
        player.Post([&] { seen.push_back("posted"); });
        player.Frame();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"reset", "begin", "posted", "input hook"}));
}

TEST_F(LifecycleTest, SceneLoadFromACallbackWaitsForTheEndOfTheFrame) {
    struct Loader : Behaviour {
        void OnUpdate() override { Player::Current()->scenes().LoadSceneNow("B"); }
    };
    player.scenes().RegisterBuilder("B", [](Scene&) { SceneObject::Create("inB"); });
    // Held by a reference because the load destroys this object, and the check below needs to see
    // that.
    Ref<SceneObject> loader(SceneObject::Create("loader"));
    loader->AddComponent<Loader>();
    player.Frame();  // would free the running behaviour if it loaded at once
    EXPECT_FALSE(loader);
    EXPECT_EQ(player.scenes().activeScene().name(), "B");
}

TEST_F(LifecycleTest, SurvivorMarkedInsideABuilderWakesUp) {
    player.scenes().RegisterBuilder("C", [this](Scene&) {
        auto* keep = SceneObject::Create("keep");
        keep->AddComponent<TraceBehaviour>(&trace, "keep");
        // Marks the object while it is still asleep in the scene being built. It must get its
        // create and enable calls all the same, though it no longer belongs to that scene.
        Player::Current()->scenes().DontDestroyOnLoad(keep);
    });
    player.scenes().LoadSceneNow("C");
    EXPECT_EQ(trace, (Trace{"keep.create", "keep.enable"}));
}

TEST_F(LifecycleTest, ObjectsMadeDuringUnloadAreDestroyedWithCallbacks) {
    struct Spawner : Behaviour {
        Trace* trace;
        void OnDestroy() override {
            // Runs while the old scene is being taken down, so the new object appears after the
            // unload has begun. It wakes at once and must then be disabled and destroyed too, not
            // leak into the next scene.
            SceneObject::Create("spawn")->AddComponent<TraceBehaviour>(trace, "spawn");
        }
    };
    player.scenes().RegisterBuilder("D", [](Scene&) {});
    SceneObject::Create("s")->AddComponent<Spawner>()->trace = &trace;
    player.scenes().LoadSceneNow("D");
    EXPECT_EQ(trace, (Trace{"spawn.create", "spawn.enable", "spawn.disable", "spawn.destroy"}));
}

TEST_F(LifecycleTest, ComponentsMayReadTheirNodeWhileBeingFreed) {
    struct Reader : Component {
        // Works only if the node is freed after the object's other components.
        ~Reader() override { (void)node()->localPosition(); }
    };
    auto* o = SceneObject::Create("r");
    o->AddComponent<Reader>();
    EXPECT_TRUE(Object::DestroyImmediate(o));  // ASan checks the read
}

TEST(LayerMaskTest, NamesAndMasks) {
    Player player;
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_TRUE(LayerMask::SetLayerName(8, "Actors"));
    // Layers are bits of a 32-bit mask, so 31 is the highest and 32 is refused.
    EXPECT_FALSE(LayerMask::SetLayerName(32, "x"));
    EXPECT_EQ(LayerMask::LayerToName(8), "Actors");
    // Default is layer 0 and Actors layer 8, giving 1 + 256 = 257. The unknown name is left out;
    // its -1 must not be used as a shift.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Actors", "Nope"}), 1 | (1 << 8));
}

}  // namespace
}  // namespace engine::test
