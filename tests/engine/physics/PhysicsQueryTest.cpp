/*
 * Checks ray casts, point overlaps and sphere overlaps against shapes whose answers can be worked
 * out by hand, then against a brute-force scan of random shapes. Make builds an object, places its
 * node and adds the collider; the test then asks the static Physics or Physics2D functions, which
 * are expected to see the current placement. Creation order matters throughout, because it decides
 * ties and the order of results. Unless a test resizes them, boxes have side 1 and spheres radius
 * 0.5 before scaling.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "engine/core/Node.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Colliders3D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/RectNode.h"

namespace engine {
namespace {

constexpr float kEps = 1e-4f;

class PhysicsQueryTest : public ::testing::Test {
  protected:
    // Places the node before adding the collider, so the shape starts out at its final position,
    // rotation and scale.
    template <class C>
    C* Make(const char* name, Vector3 position, Vector3 euler = {}, Vector3 scale = {1, 1, 1}) {
        SceneObject* o = SceneObject::Create(name);
        o->node()->SetLocalPosition(position);
        o->node()->SetLocalEulerAngles(euler);
        o->node()->SetLocalScale(scale);
        return o->AddComponent<C>();
    }
    static Ray Along(Vector3 origin, Vector3 direction) { return Ray(origin, direction); }

    Player player;
    Mesh quad{"quad"};
};

TEST_F(PhysicsQueryTest, RayMeetsRotatedScaledBoxOnTheRightFace) {
    auto* box = Make<BoxCollider>("box", {0, 0, 0}, {0, 0, 45}, {2, 1, 1});
    auto front = Physics::Raycast(Along({0, 0, -10}, {0, 0, 1}));
    ASSERT_TRUE(front);
    EXPECT_EQ(front->collider, box);
    // The box's near face is at z = -0.5, so from z = -10 the distance is 9.5. Rotation about z
    // and the scale in x do not change that.
    EXPECT_NEAR(front->distance, 9.5f, kEps);
    EXPECT_NEAR(front->normal.z, -1, kEps);
    EXPECT_EQ(front->triangleIndex, -1);
    // Half-extents (1, 0.5) turned 45 degrees cross the x axis at 0.5 / sin 45.
    auto side = Physics::Raycast(Along({-10, 0, 0}, {1, 0, 0}));
    ASSERT_TRUE(side);
    // The long axis points along (0.707, 0.707), so the ray from -x meets the long face that looks
    // along (-0.707, 0.707). That face crosses the x axis at -0.7071, which gives 10 - 0.7071 =
    // 9.2929.
    EXPECT_NEAR(side->distance, 10 - 0.5f / std::sqrt(0.5f), kEps);
    EXPECT_NEAR(side->normal.x, -std::sqrt(0.5f), kEps);
    EXPECT_NEAR(side->normal.y, std::sqrt(0.5f), kEps);
    // Negative sizes count by their magnitude.
    box->SetSize({-1, -1, -1});
    auto again = Physics::Raycast(Along({0, 0, -10}, {0, 0, 1}));
    ASSERT_TRUE(again);
    EXPECT_NEAR(again->distance, 9.5f, kEps);
}

TEST_F(PhysicsQueryTest, SphereRadiusFollowsTheLargestScale) {
    auto* s = Make<SphereCollider>("ball", {0, 0, 0}, {30, 10, 0}, {1, 3, 1});
    auto hit = Physics::Raycast(Along({0, 0, -10}, {0, 0, 1}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, s);
    // The largest scale, 3, applies to the whole sphere: radius 0.5 * 3 = 1.5 and distance 10 -
    // 1.5 = 8.5. The rotation makes no difference.
    EXPECT_NEAR(hit->distance, 8.5f, kEps);
    EXPECT_NEAR(hit->point.z, -1.5f, kEps);
    // From inside the sphere nothing is hit.
    EXPECT_FALSE(Physics::Raycast(Along({0, 0, 0}, {0, 0, 1})));
}

TEST_F(PhysicsQueryTest, MeshHitsCarryInterpolatedTextureCoordinates) {
    Mesh tri("tri");
    tri.SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    tri.SetUV({{0, 0}, {1, 0}, {0, 1}});
    ASSERT_TRUE(tri.SetTriangles({0, 1, 2}));
    auto* m = Make<MeshCollider>("tri", {0, 0, 3});
    m->SetSharedMesh(&tri);
    auto hit = Physics::Raycast(Along({0.5f, 1, 0}, {0, 0, 1}));
    ASSERT_TRUE(hit);
    // The point (0.5, 1) weighs the corners 0.25, 0.25 and 0.5. Blending the coordinates gives u =
    // 0.25 * 1 = 0.25 and v = 0.5 * 1 = 0.5.
    EXPECT_NEAR(hit->textureCoord.x, 0.25f, kEps);
    EXPECT_NEAR(hit->textureCoord.y, 0.5f, kEps);
    EXPECT_EQ(hit->triangleIndex, 0);
    EXPECT_NEAR(hit->normal.z, -1, kEps);  // faces the ray from either side
    auto back = Physics::Raycast(Along({0.5f, 1, 6}, {0, 0, -1}));
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->normal.z, 1, kEps);

    // A 4 x 2 quad moved, turned a half circle about y and stretched: the
    // texture runs right to left as seen from -z.
    quad.SetVertices(Mesh::QuadVertices(2, 2));
    quad.SetUV(Mesh::QuadUV());
    ASSERT_TRUE(quad.SetTriangles(Mesh::QuadTriangles()));
    auto* q = Make<MeshCollider>("quad", {10, 0, 0}, {0, 180, 0}, {2, 1, 1});
    q->SetSharedMesh(&quad);
    auto onQuad = Physics::Raycast(Along({11, 0.5f, -5}, {0, 0, 1}));
    ASSERT_TRUE(onQuad);
    EXPECT_EQ(onQuad->collider, q);
    // World x = 11 is 1 right of the centre; the half turn makes it -1 and the scale of 2 makes it
    // -0.5 in the mesh. Across a width of 2 that is u = (-0.5 + 1) / 2 = 0.25, and y = 0.5 gives v
    // = 0.75.
    EXPECT_NEAR(onQuad->textureCoord.x, 0.25f, kEps);
    EXPECT_NEAR(onQuad->textureCoord.y, 0.75f, kEps);
    EXPECT_EQ(onQuad->triangleIndex, 1);
}

TEST_F(PhysicsQueryTest, DegenerateTrianglesAreSkipped) {
    Mesh flat("flat");
    // The first three vertices lie on one line and span no area; the last three form a real
    // triangle.
    flat.SetVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    ASSERT_TRUE(flat.SetTriangles({0, 1, 2, 3, 4, 5}));
    Make<MeshCollider>("flat", {0, 0, 0})->SetSharedMesh(&flat);
    auto hit = Physics::Raycast(Along({0.2f, 0.2f, -1}, {0, 0, 1}));
    ASSERT_TRUE(hit);
    // The skipped triangle still counts, so the index matches the position in the mesh's list.
    EXPECT_EQ(hit->triangleIndex, 1);
    // x = 1.5 lies on the flat triangle's line but beyond the real one, which ends at x = 1.
    EXPECT_FALSE(Physics::Raycast(Along({1.5f, 0, -1}, {0, 0, 1}), 10, Physics::kAllLayers));
}

TEST_F(PhysicsQueryTest, MasksDistancesTriggersAndTies) {
    auto* first = Make<BoxCollider>("first", {0, 0, 5});
    auto* twin = Make<BoxCollider>("twin", {0, 0, 5});
    auto* ignored = Make<BoxCollider>("ignored", {0, 0, 2});
    ignored->sceneObject()->SetLayer(2);
    auto* trigger = Make<SphereCollider>("trigger", {0, 0, 3});
    trigger->SetIsTrigger(true);
    const Ray ray = Along({0, 0, 0}, {0, 0, 1});

    // Without triggers and with the default layers, the shapes at 1.5 and 2.5 drop out, leaving
    // the two boxes that tie at 4.5.
    auto hit = Physics::Raycast(ray, 100, Physics::kDefaultRaycastLayers, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, first);  // the tie goes to the earlier collider
    // By default triggers are hit, and the sphere's near side is at 3 - 0.5 = 2.5.
    EXPECT_EQ(Physics::Raycast(ray)->collider, trigger);
    EXPECT_EQ(Physics::Raycast(ray, 100, Physics::kAllLayers)->collider, ignored);
    // The nearest surface on any layer is at 2 - 0.5 = 1.5, just past this limit.
    EXPECT_FALSE(Physics::Raycast(ray, 1.4f, Physics::kAllLayers, true));
    EXPECT_FALSE(Physics::Raycast(ray, 100, 1 << 7));

    first->SetEnabled(false);
    trigger->sceneObject()->SetActive(false);
    EXPECT_EQ(Physics::Raycast(ray)->collider, twin);
    first->SetEnabled(true);
    EXPECT_EQ(Physics::Raycast(ray)->collider, first);  // order is creation, not enabling
}

TEST_F(PhysicsQueryTest, BadRaysHitNothing) {
    Make<BoxCollider>("box", {0, 0, 0}, {}, {10, 10, 10});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Vector3& d : {Vector3(0, 0, 0), Vector3(nan, 0, 1), Vector3(inf, 0, 0)}) {
        // The fields are set directly so that the bad values reach Raycast unchanged by the
        // constructor. The large box lies ahead on z, so a ray with a usable z direction would hit
        // it.
        Ray r;
        r.origin = {0, 0, -20};
        r.direction = d;
        EXPECT_FALSE(Physics::Raycast(r)) << d.x << "," << d.y << "," << d.z;
    }
    Ray fromNowhere;
    fromNowhere.origin = {nan, 0, 0};
    EXPECT_FALSE(Physics::Raycast(fromNowhere));
}

TEST_F(PhysicsQueryTest, QueriesFollowMovedNodes) {
    auto* box = Make<BoxCollider>("box", {0, 0, 5});
    const Ray ray = Along({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(Physics::Raycast(ray));
    box->node()->SetLocalPosition({3, 0, 5});
    // No explicit sync comes between the move and the query: the query itself must notice the new
    // position.
    EXPECT_FALSE(Physics::Raycast(ray));
    // A parent's move carries its child.
    SceneObject* parent = SceneObject::Create("parent");
    ASSERT_TRUE(box->node()->SetParent(parent->node(), false));
    parent->node()->SetLocalPosition({-3, 0, 0});
    ASSERT_TRUE(Physics::Raycast(ray));
    // The child's local (3, 0, 5) plus the parent's (-3, 0, 0) puts the box back at (0, 0, 5),
    // with its near face at 4.5.
    EXPECT_NEAR(Physics::Raycast(ray)->distance, 4.5f, kEps);
}

TEST_F(PhysicsQueryTest, CollidersOnRectanglesFollowTheirParentsSize) {
    SceneObject* panel = SceneObject::CreateWithNode<RectNode>("panel");
    auto* rect = panel->nodeAs<RectNode>();
    rect->SetSizeDelta({10, 10});
    SceneObject* corner = SceneObject::CreateWithNode<RectNode>("corner", panel);
    auto* c = corner->nodeAs<RectNode>();
    // Both anchors at (1, 1) pin the node to its parent's upper right corner, which is (5, 5) for
    // a 10 x 10 panel centred on the origin. Only the parent is resized below, so the collider
    // must follow without a change to its own node.
    c->SetAnchorMin({1, 1});
    c->SetAnchorMax({1, 1});
    auto* box = corner->AddComponent<BoxCollider2D>();
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), box);
    rect->SetSizeDelta({20, 20});  // the corner moves to (10, 10)
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 10}), box);
}

TEST_F(PhysicsQueryTest, OverlapPointPicksTheEarliestContainingShape) {
    auto* below = Make<BoxCollider2D>("below", {0, 0, 0}, {0, 0, 45}, {2, 1, 1});
    auto* above = Make<CircleCollider2D>("above", {0, 0, -1}, {}, {1, 3, 1});
    // Both shapes contain the origin; the earlier one wins, whatever their z.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), below);
    // The box's long axis runs along the diagonal: (0.6, 0.6) is inside it.
    EXPECT_EQ(Physics2D::OverlapPoint({0.6f, 0.6f}), below);
    // Across the box's short axis this point is 1.27 from the centre, past the half-width of 0.5,
    // yet inside the circle. The next point, at 1.70, is outside both.
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, -0.9f}), above);  // radius 1.5
    EXPECT_EQ(Physics2D::OverlapPoint({1.2f, -1.2f}), nullptr);
    below->sceneObject()->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), above);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 1 << 3), nullptr);
    // 3D shapes are not 2D ones.
    Make<BoxCollider>("box3d", {5, 5, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
}

TEST_F(PhysicsQueryTest, OverlapSphereFillsOnlyItsBuffer) {
    std::vector<Collider*> made;
    for (int i = 0; i < 5; ++i) made.push_back(Make<SphereCollider>("s", {float(4 - i), 0, 0}));
    auto* box = Make<BoxCollider>("far", {20, 0, 0});
    std::array<Collider*, 4> storage{};
    storage[3] = box;  // a sentinel past the span
    // The centres are at x = 4, 3, 2, 1 and 0. The farthest are 2 away, within 1.6 + 0.5 = 2.1, so
    // five qualify for three places.
    const int n = Physics::OverlapSphere({2, 0, 0}, 1.6f, std::span(storage).first(3));
    EXPECT_EQ(n, 3);                 // five touch it
    EXPECT_EQ(storage[0], made[0]);  // creation order, not distance
    EXPECT_EQ(storage[1], made[1]);
    EXPECT_EQ(storage[2], made[2]);
    EXPECT_EQ(storage[3], box);
    made[1]->SetIsTrigger(true);
    std::array<Collider*, 8> all{};
    EXPECT_EQ(Physics::OverlapSphere({2, 0, 0}, 1.6f, all, Physics::kAllLayers, false), 4);
    EXPECT_EQ(Physics::OverlapSphere({2, 0, 0}, 1.6f, {}), 0);
    // The box's face is at z = 0.5, which is 0.5 from the query's centre and so within 0.6.
    EXPECT_EQ(Physics::OverlapSphere({20, 0, 1}, 0.6f, all), 1);
}

// The tree's answer is the brute-force answer over the same shapes.
TEST_F(PhysicsQueryTest, TreeNearestHitEqualsABruteForceScan) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> pos(-20, 20), angle(0, 360), scale(0.3f, 3), unit(-1, 1);
    quad.SetVertices(Mesh::QuadVertices(1, 1));
    quad.SetUV(Mesh::QuadUV());
    ASSERT_TRUE(quad.SetTriangles(Mesh::QuadTriangles()));
    std::vector<Collider*> all;
    for (int i = 0; i < 300; ++i) {
        const Vector3 p(pos(rng), pos(rng), pos(rng));
        const Vector3 e(angle(rng), angle(rng), angle(rng));
        const Vector3 s(scale(rng), scale(rng), scale(rng));
        switch (i % 3) {
            case 0:
                all.push_back(Make<BoxCollider>("b", p, e, s));
                break;
            case 1:
                all.push_back(Make<SphereCollider>("s", p, e, s));
                break;
            default: {
                auto* m = Make<MeshCollider>("m", p, e, s);
                m->SetSharedMesh(&quad);
                all.push_back(m);
            }
        }
    }
    // The scan below asks the colliders directly rather than through Physics::Raycast, so the
    // world is brought up to date first.
    player.System<PhysicsWorld>().Sync();
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        const Ray ray(Vector3(pos(rng), pos(rng), pos(rng)),
                      Vector3(unit(rng), unit(rng), unit(rng)));
        if (ray.direction.sqrMagnitude() < 0.5f) continue;
        const float maxDistance = 30;
        Collider* expected = nullptr;
        float nearest = maxDistance;
        for (Collider* c : all) {
            auto h = c->IntersectRay(ray, maxDistance);
            // The strict comparison keeps the earlier collider on equal distances. As the list is
            // in creation order, this is the same tie rule that Raycast follows.
            if (h && (!expected || h->distance < nearest)) {
                expected = c;
                nearest = h->distance;
            }
        }
        auto got = Physics::Raycast(ray, maxDistance);
        ASSERT_EQ(got.has_value(), expected != nullptr) << "ray " << i;
        if (!got) continue;
        ++hits;
        ASSERT_EQ(got->collider, expected) << "ray " << i;
        ASSERT_FLOAT_EQ(got->distance, nearest);
    }
    // Guards against an empty success: if nearly every ray missed, the comparisons above would
    // prove little.
    EXPECT_GT(hits, 1000);
}

}  // namespace
}  // namespace engine
