/*
 * Makes object trees in three ways, by copying a live object, copying a loaded template and
 * loading a registered scene document, then checks what arrived and where its references point.
 * References inside the copied tree must lead to the copies, while those to outside objects and
 * assets stay as they were. Timing is observed through Probe, whose OnCreate records how much of
 * the tree existed when it ran. The fixture registers the component types first, since copying and
 * reading documents both go through that registration.
 */
#include "engine/serialize/Instantiate.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/platform/ConsoleCapture.h"
#include "engine/serialize/Document.h"
#include "engine/serialize/SceneDocuments.h"
#include "tests/engine/serialize/TestTypes.h"

namespace engine::test {
namespace {

// Looks around in OnCreate: what it sees tells whether the whole copy existed then.
class Probe : public Behaviour {
  public:
    std::string_view TypeName() const override { return "Probe"; }
    Ref<Health> buddy;

    int creates = 0;
    bool sawSibling = false;
    bool sawWholeTree = false;
    bool buddyWasSet = false;

  protected:
    // Starts from the root, so the probe on the root and the one on the child both test the same
    // child. If components woke while the tree was still being built, the root's probe would miss
    // the child or find its own buddy unset.
    void OnCreate() override {
        ++creates;
        sawSibling = GetComponent<Health>() != nullptr;
        SceneObject* child = sceneObject()->root()->Find("Child");
        sawWholeTree = child && child->GetComponent<Health>() && child->GetComponent<Probe>();
        buddyWasSet = buddy && buddy.get() == GetComponent<Health>();
    }
};

// Left out of the registration on purpose, to show what copying does with a component type it does
// not know.
class Unlisted : public Component {
  public:
    std::string_view TypeName() const override { return "Unlisted"; }
};

// Each Probe comes before the Health its "ref" names, so the id is not yet known when the field is
// read and has to be resolved later.
constexpr const char* kProbes = R"({"root": {"name": "Root",
  "components": [{"type": "Probe", "fields": {"buddy": {"ref": 1}}}, {"type": "Health", "id": 1}],
  "children": [{"name": "Child",
    "components": [{"type": "Probe", "fields": {"buddy": {"ref": 2}}}, {"type": "Health", "id": 2}]}]}})";

class InstantiateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Console::SetEcho(false);
        RegisterTestTypes();
        // Only buddy is registered, so creates and the saw flags are not carried over: a copy
        // starts from their defaults, and its values tell of its own OnCreate alone.
        reflect::Class<Probe, reflect::Use::Saved>("Probe").Field("buddy", &Probe::buddy);
    }
    void TearDown() override { Console::Reset(); }

    ConsoleCapture console;
    Player player;
};

TEST_F(InstantiateTest, DeepCopyRemapsInternalReferencesAndKeepsOutsideOnes) {
    TestTexture texture("tex");
    SceneObject* outside = SceneObject::Create("Outside");
    SceneObject* original = SceneObject::Create("Enemy");
    original->SetLayer(4);
    original->SetTag("Foe");
    original->node()->SetLocalPosition({1, 2, 3});
    auto* mover = original->AddComponent<Mover>();
    auto* unlisted = original->AddComponent<Unlisted>();
    SceneObject* gun = SceneObject::Create("Gun", original);
    gun->SetActive(false);
    auto* health = gun->AddComponent<Health>();
    // The values set here and below differ from the defaults, such as 3 against 100, so a freshly
    // built component could not pass for a copied one.
    health->hp = 3;
    health->owner = mover;
    mover->SetEnabled(false);
    mover->speed = 4;
    mover->numbers = {5, 6};
    mover->SetSecret(9);
    mover->target = gun;
    mover->partner = mover;
    // One link of each sort: inside the tree, outside it, and to a component that will not be
    // copied. Together with health->owner the first also forms a cycle.
    mover->links = {health, outside->node(), unlisted};
    mover->icon = &texture;

    SceneObject* clone = Instantiate(*original);
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->name(), "Enemy(Clone)");
    // With no parent given, the copy lands in the active scene.
    EXPECT_EQ(clone->scene(), &player.scenes().activeScene());
    EXPECT_EQ(clone->layer(), 4);
    EXPECT_EQ(clone->tag(), "Foe");
    EXPECT_EQ(clone->node()->localPosition(), Vector3(1, 2, 3));
    SceneObject* gunCopy = clone->Find("Gun");  // children keep their names
    ASSERT_TRUE(gunCopy);
    EXPECT_FALSE(gunCopy->activeSelf());

    auto* moverCopy = clone->GetComponent<Mover>();
    auto* healthCopy = gunCopy->GetComponent<Health>();
    ASSERT_TRUE(moverCopy && healthCopy);
    EXPECT_FALSE(moverCopy->enabled());
    EXPECT_EQ(moverCopy->speed, 4.0f);
    EXPECT_EQ(moverCopy->numbers, (std::vector<int>{5, 6}));
    // secret_ is private, so it can arrive only through the registered getter and setter.
    EXPECT_EQ(moverCopy->secret(), 9);
    EXPECT_EQ(healthCopy->hp, 3);

    EXPECT_EQ(moverCopy->target.get(), gunCopy);
    EXPECT_EQ(moverCopy->partner.get(), moverCopy);
    EXPECT_EQ(healthCopy->owner.get(), moverCopy);
    // The link that could not be copied keeps its place as an empty reference, so the later
    // positions in the list do not shift.
    ASSERT_EQ(moverCopy->links.size(), 3u);
    EXPECT_EQ(moverCopy->links[0].get(), healthCopy);
    EXPECT_EQ(moverCopy->links[1].get(), outside->node());  // outside the tree: kept
    EXPECT_FALSE(moverCopy->links[2]);                      // skipped: never the original's
    EXPECT_EQ(moverCopy->icon.get(), &texture);             // assets are shared

    EXPECT_EQ(clone->GetComponent<Unlisted>(), nullptr);
    EXPECT_TRUE(console.Contains("\"Unlisted\" is not registered"));
    EXPECT_EQ(mover->target.get(), gun);  // the original is untouched
    EXPECT_EQ(original->name(), "Enemy");
}

TEST_F(InstantiateTest, TemplatesStayInertAndCopiesWakeUpOnlyOnceComplete) {
    TemplateLoad load = LoadTemplate(kProbes);
    ASSERT_TRUE(load) << load.error;
    // A frame gives the template a chance to wake; its count must stay at zero all the same.
    player.Frame();
    EXPECT_EQ(load.root->GetComponent<Probe>()->creates, 0);

    SceneObject* copy = Instantiate(*load.root);
    ASSERT_TRUE(copy);
    for (SceneObject* o : {copy, copy->Find("Child")}) {
        auto* probe = o->GetComponent<Probe>();
        ASSERT_TRUE(probe) << o->name();
        // No frame has run since the copy, so OnCreate was called within Instantiate, once for
        // each probe.
        EXPECT_EQ(probe->creates, 1) << o->name();
        EXPECT_TRUE(probe->sawSibling) << o->name();
        EXPECT_TRUE(probe->sawWholeTree) << o->name();
        EXPECT_TRUE(probe->buddyWasSet) << o->name();
    }
    // Copying must not wake the template either.
    EXPECT_EQ(load.root->GetComponent<Probe>()->creates, 0);
}

TEST_F(InstantiateTest, WorldPlacementUnderAParent) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->node()->SetLocalPosition({10, 0, 0});
    // The parent is both moved and turned, so mixing up local and world values would show in the
    // position as well as the angle.
    parent->node()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    SceneObject* original = SceneObject::Create("Thing");
    original->node()->SetLocalPosition({1, 2, 3});

    auto expectNear = [](const Vector3& a, const Vector3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    };
    // Position and rotation are world values even with a parent: to face 30 degrees under a parent
    // turned by 90, the copy needs a local turn of -60.
    SceneObject* atPoint =
        Instantiate(*original, Vector3(5, 5, 5), Quaternion::Euler(0, 30, 0), parent);
    ASSERT_TRUE(atPoint);
    EXPECT_EQ(atPoint->parent(), parent);
    expectNear(atPoint->node()->position(), {5, 5, 5});
    EXPECT_NEAR(atPoint->node()->eulerAngles().y, 30.0f, 1e-3f);

    // With true the copy keeps the original's world position and its local one is recomputed.
    // Without it, below, the local values are kept and the parent's transform moves the copy in
    // the world.
    SceneObject* kept = Instantiate(*original, parent, true);
    expectNear(kept->node()->position(), {1, 2, 3});
    SceneObject* local = Instantiate(*original, parent);
    expectNear(local->node()->localPosition(), {1, 2, 3});
}

TEST_F(InstantiateTest, SceneDocumentsBuildThroughLoadScene) {
    const std::string level = R"({"format": "scene", "version": 1, "roots": [
        {"name": "Root", "components": [{"type": "Probe", "fields": {"buddy": {"ref": 7}}},
                                        {"type": "Health", "id": 7, "fields": {"hp": 12}}],
         "children": [{"name": "Child", "components": [{"type": "Probe"}, {"type": "Health"}]}]},
        {"name": "Sun", "layer": 2}]})";
    // An empty string means success; otherwise the text is the error.
    EXPECT_EQ(RegisterSceneDocument(player.scenes(), "Level", level), "");
    ASSERT_TRUE(player.scenes().LoadScene("Level"));
    player.Frame();

    Scene& scene = player.scenes().activeScene();
    EXPECT_EQ(scene.name(), "Level");
    ASSERT_EQ(scene.rootCount(), 2u);
    SceneObject* root = scene.FindObject("Root");
    ASSERT_TRUE(root);
    auto* probe = root->GetComponent<Probe>();
    // Still one after the load and a full frame, so the frame did not create it again.
    EXPECT_EQ(probe->creates, 1);
    EXPECT_TRUE(probe->sawWholeTree);
    EXPECT_TRUE(probe->buddyWasSet);
    EXPECT_EQ(root->GetComponent<Health>()->hp, 12);
    EXPECT_EQ(scene.FindObject("Sun")->layer(), 2);

    // Component types are checked at registration, before any load, and a refused document leaves
    // no scene under its name.
    std::string error = RegisterSceneDocument(player.scenes(), "Broken",
                                              R"({"roots": [{"components": [{"type": "Nope"}]}]})");
    EXPECT_NE(error.find("unknown component type"), std::string::npos) << error;
    EXPECT_FALSE(player.scenes().HasScene("Broken"));
}

}  // namespace
}  // namespace engine::test
