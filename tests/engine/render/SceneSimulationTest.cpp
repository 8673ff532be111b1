/*
 * Steps particle systems and trails through simulated time and checks their contents by arithmetic
 * on the frame length, without drawing anything. Make hands back a component on an inactive
 * object, so a test can set its fields first and activate it only if it needs frames to drive it.
 * Emission by rate and trail recording go through player.Frame(), while Emit, SetParticles and the
 * line's point methods take effect at once.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

// Quarter-second frames keep the sums exact.
class SceneSimulationTest : public ::testing::Test {
  protected:
    template <class C>
    C* Make(const char* name) {
        // The object stays inactive on return; a test that relies on frame updates has to activate
        // it after setting the fields.
        SceneObject* o = SceneObject::Create(name);
        o->SetActive(false);
        auto* c = o->AddComponent<C>();
        return c;
    }
    Player player{PlayerOptions{ClockMode::Simulated, 0.25, 0.25}};
};

TEST_F(SceneSimulationTest, ParticlesEmitMoveAgeAndStayWithinTheirBudget) {
    auto* p = Make<ParticleSystem>("sparks");
    p->emissionRate = 8;  // two a frame
    p->startLifetime = 1;
    p->startSpeed = 4;
    p->gravityModifier = 0;
    p->maxParticles = 5;
    p->sceneObject()->SetActive(true);
    player.Frame();
    ASSERT_EQ(p->particleCount(), 2);
    std::array<Particle, 8> buffer{};
    ASSERT_EQ(p->GetParticles(buffer), 2);
    // Still the full lifetime: a particle is not aged or moved in the frame that emits it.
    EXPECT_FLOAT_EQ(buffer[0].remainingLifetime, 1);
    EXPECT_FLOAT_EQ(buffer[0].velocity.z, 4);
    player.Frame();
    ASSERT_EQ(p->GetParticles(buffer), 4);
    EXPECT_FLOAT_EQ(buffer[0].position.z, 1);  // a quarter second at 4
    EXPECT_FLOAT_EQ(buffer[0].remainingLifetime, 0.75f);
    // Two more would make six, so only one fits under maxParticles.
    player.Frame();
    EXPECT_EQ(p->particleCount(), 5);  // the budget
    player.RunFrames(8);
    EXPECT_EQ(p->particleCount(), 5);  // older ones die, new ones take their place
    p->Stop();
    // Four frames are one second, the whole startLifetime, so even the newest particle is gone.
    player.RunFrames(4);
    EXPECT_EQ(p->particleCount(), 0);

    // Set and get through the caller's buffer, cut to the budget.
    std::vector<Particle> mine(7);
    mine[0].remainingLifetime = 9;
    p->SetParticles(mine);
    EXPECT_EQ(p->particleCount(), 5);
    std::array<Particle, 2> small{};
    // The result is the number written, limited by the caller's buffer and not by the five
    // particles held.
    EXPECT_EQ(p->GetParticles(small), 2);
    EXPECT_FLOAT_EQ(small[0].remainingLifetime, 9);
}

TEST_F(SceneSimulationTest, TheSameSeedGivesTheSameParticles) {
    auto emit = [&](std::uint32_t seed) {
        auto* p = Make<ParticleSystem>("cloud");
        p->shape = ParticleShape::Sphere;
        p->radius = 2;
        p->SetRandomSeed(seed);
        // Works on an inactive object and without a frame, so the positions read are the spawn
        // points inside the sphere.
        p->Emit(20);
        std::vector<Particle> out(20);
        p->GetParticles(out);
        return out;
    };
    const auto a = emit(42), b = emit(42), c = emit(43);
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].randomSeed, b[i].randomSeed);
        EXPECT_EQ(a[i].position.x, b[i].position.x);
        // The margin over the radius of 2 allows for float rounding.
        EXPECT_LE(a[i].position.magnitude(), 2.0001f);
    }
    EXPECT_NE(a[0].randomSeed, c[0].randomSeed);
}

TEST_F(SceneSimulationTest, WorldSpaceParticlesStayWhereTheyWereEmitted) {
    for (ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
        auto* p = Make<ParticleSystem>("puff");
        p->simulationSpace = space;
        p->startSpeed = 0;
        p->node()->SetLocalPosition({5, 0, 0});
        p->Emit(1);
        p->node()->SetLocalPosition({9, 0, 0});
        const Aabb b = p->bounds();
        // The node moves from 5 to 9 after the emission: a world-space particle stays at 5, a
        // local one is carried along to 9.
        EXPECT_FLOAT_EQ(b.center().x, space == ParticleSpace::World ? 5 : 9);
    }
}

TEST_F(SceneSimulationTest, TrailRecordsItsTimeAndClears) {
    auto* t = Make<TrailRenderer>("trail");
    t->time = 0.6f;
    t->minVertexDistance = 0.5f;
    t->sceneObject()->SetActive(true);
    for (int i = 0; i < 6; ++i) {
        t->node()->SetLocalPosition({float(i), 0, 0});
        player.Frame();
    }
    // Records live 0.6 s: the last three frames' positions.
    ASSERT_EQ(t->positionCount(), 3);
    EXPECT_FLOAT_EQ(t->GetPosition(0).x, 3);
    EXPECT_FLOAT_EQ(t->GetPosition(2).x, 5);
    t->node()->SetLocalPosition({5.2f, 0, 0});  // closer than minVertexDistance
    player.Frame();
    EXPECT_FLOAT_EQ(t->GetPosition(t->positionCount() - 1).x, 5);
    t->Clear();
    EXPECT_EQ(t->positionCount(), 0);
}

TEST_F(SceneSimulationTest, LinePointsAndSpaces) {
    auto* l = Make<LineRenderer>("line");
    l->SetPositionCount(2);
    l->SetPosition(1, {1, 2, 3});
    l->SetPosition(5, {9, 9, 9});  // outside: nothing
    l->SetPositionCount(3);        // grows with the last point
    EXPECT_EQ(l->GetPosition(2).y, 2);
    // Reading outside the range gives a zero vector.
    EXPECT_EQ(l->GetPosition(-1).x, 0);
    std::array<Vector3, 2> two{};
    EXPECT_EQ(l->GetPositions(two), 2);
    l->useWorldSpace = false;
    // Zero width keeps the bounds to the points themselves, so the largest local x of 1 plus the
    // node's 10 gives exactly 11.
    l->startWidth = l->endWidth = 0;
    l->node()->SetLocalPosition({10, 0, 0});
    EXPECT_FLOAT_EQ(l->bounds().max.x, 11);
    // A negative count is taken as zero.
    l->SetPositionCount(-4);
    EXPECT_EQ(l->positionCount(), 0);
}

}  // namespace
}  // namespace engine
