/*
 * Checks when trigger contacts report enter and exit, and to whom. Objects made by the fixture
 * carry a Recorder, which appends a line to the shared events list for each call it gets. A test
 * moves, disables or destroys objects, then calls Step, which runs one frame and returns only that
 * frame's lines. The expected lists are exact, so they also fix the order: the side created first
 * hears first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Colliders3D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerHandler.h"

namespace engine {
namespace {

std::vector<std::string> events;

class Recorder : public Behaviour, public TriggerHandler {
  public:
    void OnTriggerEnter(Collider& other) override {
        // The listener's own name comes first: "zone+ball" is the zone hearing that the ball
        // entered, and "-" marks an exit.
        events.push_back(sceneObject()->name() + "+" + other.sceneObject()->name());
    }
    void OnTriggerExit(Collider& other) override {
        events.push_back(sceneObject()->name() + "-" + other.sceneObject()->name());
    }
};

// One fixed step a frame.
class TriggerTest : public ::testing::Test {
  protected:
    TriggerTest() { events.clear(); }

    template <class C>
    C* Make(const char* name, Vector3 position) {
        SceneObject* o = SceneObject::Create(name);
        o->node()->SetLocalPosition(position);
        o->AddComponent<Recorder>();
        return o->AddComponent<C>();
    }
    std::vector<std::string> Step() {
        // Cleared before the frame, so anything recorded between steps is dropped and the result
        // belongs to this frame alone.
        events.clear();
        player.Frame();
        return events;
    }

    Player player{PlayerOptions{ClockMode::Simulated, 0.02, 0.02}};
};

using Events = std::vector<std::string>;

TEST_F(TriggerTest, EnterAndExitOncePerChangeToBothSides) {
    auto* zone = Make<BoxCollider>("zone", {0, 0, 0});
    zone->SetIsTrigger(true);
    auto* ball = Make<SphereCollider>("ball", {-3, 0, 0});
    EXPECT_EQ(Step(), Events{});
    // The half-sizes add up to 0.5 + 0.5 = 1, so at a distance of 0.9 the shapes overlap by 0.1.
    ball->node()->SetLocalPosition({-0.9f, 0, 0});
    EXPECT_EQ(Step(), (Events{"zone+ball", "ball+zone"}));
    ball->node()->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(Step(), Events{});  // still inside: nothing new
    EXPECT_EQ(Step(), Events{});
    ball->node()->SetLocalPosition({3, 0, 0});
    EXPECT_EQ(Step(), (Events{"zone-ball", "ball-zone"}));
    EXPECT_EQ(Step(), Events{});
}

// The two boxes overlap but neither is a trigger; the trigger overlaps them but is a 2D shape.
// Neither case may leave a contact behind.
TEST_F(TriggerTest, PlainCollidersMakeNoContacts) {
    Make<BoxCollider>("a", {0, 0, 0});
    Make<BoxCollider>("b", {0.5f, 0, 0});
    Make<BoxCollider2D>("c", {0, 0, 0})->SetIsTrigger(true);  // 2D meets only 2D
    EXPECT_EQ(Step(), Events{});
    EXPECT_EQ(player.System<PhysicsWorld>().contactCount(), 0u);
}

TEST_F(TriggerTest, DeactivationForgetsThePairAndReturningIsANewEnter) {
    auto* zone = Make<CircleCollider2D>("zone", {0, 0, 0});
    zone->SetIsTrigger(true);
    // The box spans 0 to 1 on both axes, so its corner sits at the circle's centre and the two
    // overlap.
    auto* box = Make<BoxCollider2D>("box", {0.5f, 0.5f, 0});
    EXPECT_EQ(Step(), (Events{"zone+box", "box+zone"}));
    box->sceneObject()->SetActive(false);
    // Deactivation drops the pair without an exit call to either side. Disabling the collider and
    // destroying the object, below, behave the same way.
    EXPECT_EQ(Step(), Events{});
    box->sceneObject()->SetActive(true);
    EXPECT_EQ(Step(), (Events{"zone+box", "box+zone"}));
    zone->SetEnabled(false);
    EXPECT_EQ(Step(), Events{});
    zone->SetEnabled(true);
    EXPECT_EQ(Step(), (Events{"zone+box", "box+zone"}));
    Object::DestroyImmediate(box->sceneObject());
    EXPECT_EQ(Step(), Events{});
    EXPECT_EQ(player.System<PhysicsWorld>().contactCount(), 0u);
}

// A handler that destroys the other side at once.
class Breaker : public Behaviour, public TriggerHandler {
  public:
    void OnTriggerEnter(Collider& other) override {
        // The name is taken before the object is destroyed.
        events.push_back("break " + other.sceneObject()->name());
        Object::DestroyImmediate(other.sceneObject());
    }
    void OnTriggerExit(Collider&) override {}
};

TEST_F(TriggerTest, AHandlerMayDestroyTheOtherSide) {
    auto* zone = Make<BoxCollider>("zone", {0, 0, 0});
    zone->SetIsTrigger(true);
    zone->sceneObject()->AddComponent<Breaker>();
    Make<SphereCollider>("a", {0.2f, 0, 0});
    Make<SphereCollider>("b", {-0.2f, 0, 0});
    // The recorder hears a first; the breaker then removes it, and b follows.
    EXPECT_EQ(Step(), (Events{"zone+a", "break a", "zone+b", "break b"}));
    EXPECT_EQ(Step(), Events{});
    EXPECT_EQ(player.System<PhysicsWorld>().contactCount(), 0u);
}

TEST_F(TriggerTest, TwoTriggersAndRotatedBoxes) {
    auto* a = Make<BoxCollider>("a", {0, 0, 0});
    a->SetIsTrigger(true);
    auto* b = Make<BoxCollider>("b", {1.2f, 0, 0});
    b->SetIsTrigger(true);
    EXPECT_EQ(Step(), Events{});  // 0.2 apart
    // Turned 45 degrees its corner reaches 0.707 towards a.
    b->node()->SetLocalEulerAngles({0, 0, 45});
    // The corner now reaches 1.2 - 0.707 = 0.493, just inside a's face at 0.5. Two triggers report
    // to each other like a trigger and a plain collider.
    EXPECT_EQ(Step(), (Events{"a+b", "b+a"}));
}

TEST_F(TriggerTest, TriggerMeshAgainstBoxAndSphere) {
    Mesh quad("quad");
    quad.SetVertices(Mesh::QuadVertices(2, 2));
    ASSERT_TRUE(quad.SetTriangles(Mesh::QuadTriangles()));
    auto* m = Make<MeshCollider>("quad", {0, 0, 0});
    m->SetSharedMesh(&quad);
    m->SetIsTrigger(true);
    auto* box = Make<BoxCollider>("box", {0, 0, 0.6f});
    auto* ball = Make<SphereCollider>("ball", {0, 0, -0.6f});
    // The quad lies in the plane z = 0 and both shapes stop 0.1 short of it: 0.6 - 0.5 on either
    // side.
    EXPECT_EQ(Step(), Events{});
    box->node()->SetLocalPosition({0.5f, 0.5f, 0.4f});
    ball->node()->SetLocalPosition({0.9f, -0.9f, -0.3f});
    // The box now reaches z = -0.1 and the ball's centre is 0.3 from the plane, less than its
    // radius of 0.5. Both lie over the quad, which spans -1 to 1 in x and y.
    EXPECT_EQ(Step(), (Events{"quad+box", "box+quad", "quad+ball", "ball+quad"}));
}

}  // namespace
}  // namespace engine
