// Physics queries and trigger steps against the scans they replace (and,
// when Bullet is installed, against Bullet's collision world on the same
// boxes and rays), and skeleton posing against plain affine products.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "CounterReporter.h"
#include "engine/core/Node.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Colliders3D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeOverlap.h"
#include "engine/platform/Console.h"
#include "engine/skeleton/SkeletonPose.h"

#ifdef GC_BULLET_BASELINE
#include <btBulletCollisionCommon.h>
#endif

namespace {

using namespace engine;

// Batches of the baseline and the measured variant alternate and the best
// batch of each counts, so load that comes and goes hits both alike.
template <class Base, class Ours, class Prepare>
void Ratio(benchmark::State& state, const Base& base, const Ours& ours, const Prepare& prepare) {
    using Clock = std::chrono::steady_clock;
    // Times one run of the whole batch, in nanoseconds. What prepare does stays outside the clock
    // because it is called before this.
    auto time = [](const auto& body) {
        const auto start = Clock::now();
        body();
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    };
    double bestBase = 1e300, bestOurs = 1e300;
    for (auto _ : state) {
        // Preparation runs before each side, so neither gets a fresher scene than the other. It
        // also means that a prepare with side effects happens twice per iteration.
        prepare();
        bestBase = std::min(bestBase, time(base));
        prepare();
        bestOurs = std::min(bestOurs, time(ours));
    }
    state.counters["base_us"] = bestBase / 1000;
    state.counters["ours_us"] = bestOurs / 1000;
    // Time over time, so lower is better: 2,000 us for the baseline and 100 us for ours give 0.05.
    state.counters["ratio"] = bestOurs / bestBase;
}

// For batches that leave the scene unchanged, such as plain queries, and so need nothing set up
// between them.
template <class Base, class Ours>
void Ratio(benchmark::State& state, const Base& base, const Ours& ours) {
    Ratio(state, base, ours, [] {});
}

// One random scene shared by the query benchmarks. Centres and sizes are kept beside the colliders
// so that another collision library can be given the same boxes. The player is the first member,
// so it exists before the constructor creates objects and is destroyed after the vectors.
struct BoxField {
    static constexpr int kCount = 10000;
    static constexpr int kRays = 500;
    Player player;
    std::vector<Collider*> colliders;
    std::vector<Vector3> centres, sizes;
    std::vector<Ray> rays;

    explicit BoxField(bool twoD) {
        // The fixed seed gives one build the same boxes and rays on each run, so ratios from
        // separate runs can be compared.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> pos(-100, 100), size(0.5f, 3), unit(-1, 1);
        for (int i = 0; i < kCount; ++i) {
            SceneObject* o = SceneObject::Create("c");
            // In 2D all boxes lie in the plane z = 0 and no third number is drawn. The size below
            // still draws three, of which the 2D collider uses two.
            const Vector3 p(pos(rng), pos(rng), twoD ? 0 : pos(rng));
            const Vector3 s(size(rng), size(rng), size(rng));
            o->node()->SetLocalPosition(p);
            centres.push_back(p);
            sizes.push_back(s);
            if (twoD) {
                auto* b = o->AddComponent<BoxCollider2D>();
                b->SetSize({s.x, s.y});
                colliders.push_back(b);
            } else {
                auto* b = o->AddComponent<BoxCollider>();
                b->SetSize(s);
                colliders.push_back(b);
            }
        }
        for (int i = 0; i < kRays; ++i) {
            rays.emplace_back(Vector3(pos(rng), pos(rng), pos(rng)),
                              Vector3(unit(rng), unit(rng), unit(rng)) + Vector3(0.01f, 0, 0));
        }
        // Brings the physics world up to date here, so the first timed query does not pay for
        // taking in 10,000 new colliders.
        player.System<PhysicsWorld>().Sync();
    }
};

void Ratio_RaycastVsScan(benchmark::State& state) {
    BoxField field(false);
    const float maxDistance = 400;
    float sink = 0;
    Ratio(
        state,
        [&] {
            for (const Ray& ray : field.rays) {
                float best = maxDistance;
                for (Collider* c : field.colliders) {
                    // Passing the best distance so far as the limit narrows the search: hits at
                    // 120 and then 80 take it from 400 to 120 to 80. The scan thus ends with the
                    // closest hit, the same question Raycast is asked.
                    if (auto h = c->IntersectRay(ray, best)) best = h->distance;
                }
                sink += best;
            }
        },
        [&] {
            for (const Ray& ray : field.rays) {
                // A miss adds nothing here but adds 400 in the scan, so the two sums are not
                // comparable; sink just keeps the results in use.
                if (auto h = Physics::Raycast(ray, maxDistance)) sink += h->distance;
            }
        });
    benchmark::DoNotOptimize(sink);
}

void Ratio_OverlapPointVsScan(benchmark::State& state) {
    BoxField field(true);
    std::vector<Vector2> points;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-100, 100);
    for (int i = 0; i < 2000; ++i) points.emplace_back(pos(rng), pos(rng));
    const void* sink = nullptr;
    Ratio(
        state,
        [&] {
            for (const Vector2& p : points) {
                for (Collider* c : field.colliders) {
                    // The scan stops at the first box that contains the point, while a point
                    // outside every box costs all 10,000 tests. The mean box area is about 3.06,
                    // so some 0.77 boxes cover a point on average and both cases are common.
                    if (c->ContainsPoint(p)) {
                        sink = c;
                        break;
                    }
                }
            }
        },
        [&] {
            for (const Vector2& p : points) sink = Physics2D::OverlapPoint(p);
        });
    benchmark::DoNotOptimize(sink);
}

#ifdef GC_BULLET_BASELINE
void Ratio_RaycastVsBullet(benchmark::State& state) {
    BoxField field(false);
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    // Bullet stores plain pointers to shapes and objects and does not own them. Holding each
    // through a unique_ptr keeps its address fixed while the vectors grow.
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (size_t i = 0; i < field.centres.size(); ++i) {
        const Vector3& s = field.sizes[i];
        // btBoxShape takes half extents, whereas the colliders take full sizes: a side of 3
        // becomes 1.5.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(s.x / 2, s.y / 2, s.z / 2)));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(field.centres[i].x, field.centres[i].y, field.centres[i].z));
        // Set before the object is added, since Bullet computes the bounds it enters into the
        // broadphase from this transform.
        o->setWorldTransform(t);
        world.addCollisionObject(o.get());
        objects.push_back(std::move(o));
    }
    world.updateAabbs();
    const float maxDistance = 400;
    float sink = 0;
    Ratio(
        state,
        [&] {
            for (const Ray& ray : field.rays) {
                // Bullet tests a segment rather than a ray with a length, so the end point is
                // computed from the same maximum distance. Its result is a fraction of that
                // segment, from 0 to 1, and not a distance as on our side.
                const Vector3 end = ray.GetPoint(maxDistance);
                const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z),
                    to(end.x, end.y, end.z);
                btCollisionWorld::ClosestRayResultCallback hit(from, to);
                world.rayTest(from, to, hit);
                if (hit.hasHit()) sink += hit.m_closestHitFraction;
            }
        },
        [&] {
            for (const Ray& ray : field.rays) {
                if (auto h = Physics::Raycast(ray, maxDistance)) sink += h->distance;
            }
        });
    // The objects are declared after the world and so are destroyed before it. They must be taken
    // out first, because the world's destructor still visits the objects it holds.
    for (auto& o : objects) world.removeCollisionObject(o.get());
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(Ratio_RaycastVsBullet)->Iterations(30)->Unit(benchmark::kMillisecond);
#endif

// 1,000 spheres wander among 50 trigger boxes; each step moves them all,
// then the step brings shapes up to date and finds the trigger pairs.
void Ratio_FixedStepVsAllPairs(benchmark::State& state) {
    Player player;
    std::mt19937 rng(11);
    // Each coordinate moves by at most 0.2 per step, small against the 6-unit trigger boxes, so
    // contacts change gradually from one step to the next.
    std::uniform_real_distribution<float> pos(-60, 60), step(-0.2f, 0.2f);
    std::vector<Collider*> all;
    std::vector<Node*> movers;
    for (int i = 0; i < 50; ++i) {
        SceneObject* o = SceneObject::Create("trigger");
        o->node()->SetLocalPosition({pos(rng), pos(rng), pos(rng)});
        auto* b = o->AddComponent<BoxCollider>();
        b->SetSize({6, 6, 6});
        b->SetIsTrigger(true);
        all.push_back(b);
    }
    for (int i = 0; i < 1000; ++i) {
        SceneObject* o = SceneObject::Create("mover");
        o->node()->SetLocalPosition({pos(rng), pos(rng), pos(rng)});
        all.push_back(o->AddComponent<SphereCollider>());
        movers.push_back(o->node());
    }
    PhysicsWorld& world = player.System<PhysicsWorld>();
    // Continues one random walk across the whole run. It is called before each side, so the
    // baseline and the physics step see successive positions, not identical ones, but both start
    // with all spheres just moved.
    auto move = [&] {
        for (Node* n : movers)
            n->SetLocalPosition(n->localPosition() + Vector3(step(rng), step(rng), step(rng)));
    };
    int sink = 0;
    // The moves are the scene's, not the physics': both sides start from them.
    Ratio(
        state,
        [&] {
            // Moving a node does not go through its collider here, so the scan refreshes the
            // shapes itself before comparing them. That work belongs in its time, as StepContacts
            // does the same for our side.
            for (Collider* c : all) c->Refresh();
            for (size_t i = 0; i < all.size(); ++i) {
                // Starting at i + 1 visits each pair once: 1,050 colliders make 550,725 pairs. The
                // trigger check comes first and leaves 51,225 shape tests, 1,225 between triggers
                // and 50,000 between a trigger and a sphere.
                for (size_t j = i + 1; j < all.size(); ++j) {
                    if ((all[i]->isTrigger() || all[j]->isTrigger()) &&
                        ShapesOverlap(*all[i], *all[j]))
                        ++sink;
                }
            }
        },
        [&] {
            world.StepContacts();
            // The step's result is read inside the timed part and added to sink, as the scan adds
            // its overlaps.
            sink += int(world.contactCount());
        },
        move);
    benchmark::DoNotOptimize(sink);
}

// A frame in which a camera-like node moves and one point is queried, over a
// map of 5,000 colliders against the same frame over 50 of them (the rest
// inactive): moves elsewhere must not make the map's colliders resync.
void Ratio_FrameOverManyColliders(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Player player;
    std::vector<SceneObject*> rest;
    for (int i = 0; i < 5000; ++i) {
        SceneObject* o = SceneObject::Create("building");
        // Rows of 100 at a spacing of 2: i = 1,234 lies at (68, 24). With sides of 1.5, gaps of
        // 0.5 remain between neighbours.
        o->node()->SetLocalPosition({float(i % 100) * 2, float(i / 100) * 2, 0});
        o->AddComponent<BoxCollider2D>()->SetSize({1.5f, 1.5f});
        // The first 50, the row from x = 0 to 98 at y = 0, stay active in both variants; the other
        // 4,950 are switched on and off.
        if (i >= 50) rest.push_back(o);
    }
    Node* eye = SceneObject::Create("eye")->node();
    const void* sink = nullptr;
    auto frames = [&] {
        const auto start = Clock::now();
        for (int i = 0; i < 20; ++i) {
            eye->SetLocalPosition(eye->localPosition() + Vector3(0.01f, 0, 0));
            player.Frame();
            // The point lies in a gap: the nearest boxes end at 50.75 and start again at 51.25 in
            // x. The query therefore finds nothing in either variant, and both frames do the same
            // logical work.
            sink = Physics2D::OverlapPoint({51, 31});
        }
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    };
    // Runs before the clock starts. Without the Sync the first timed frame would absorb the change
    // of 4,950 colliders.
    auto setMany = [&](bool on) {
        for (SceneObject* o : rest) o->SetActive(on);
        player.System<PhysicsWorld>().Sync();  // the rebuild is not the frame's
    };
    double bestFew = 1e300, bestMany = 1e300;
    for (auto _ : state) {
        setMany(false);
        bestFew = std::min(bestFew, frames());
        setMany(true);
        bestMany = std::min(bestMany, frames());
    }
    benchmark::DoNotOptimize(sink);
    // The time of a batch of 20 frames, not of one frame.
    state.counters["base_us"] = bestFew / 1000;
    state.counters["ours_us"] = bestMany / 1000;
    state.counters["ratio"] = bestMany / bestFew;
}

// 100 skeletons of 50 bones posed, against as many plain 2 x 3 affine products.
void Ratio_SkeletonsVsAffine(benchmark::State& state) {
    // Bone i hangs from bone i / 2, so each parent is listed before its children. The longest
    // chains have six links, such as 49, 24, 12, 6, 3, 1, 0.
    std::string text = R"({"bones": [{"name": "b0"})";
    for (int i = 1; i < 50; ++i) {
        text += ",{\"name\": \"b" + std::to_string(i) + "\", \"parent\": \"b" +
                std::to_string(i / 2) + "\", \"x\": 1, \"rotation\": " + std::to_string(i * 7) +
                ", \"scale\": 0.99}";
    }
    // The one animation turns b3, which carries b49 through 6, 12 and 24. The last bone, whose
    // position is read below, therefore depends on the animated one.
    text +=
        R"(], "animations": [{"name": "a", "duration": 1, "keys": {"b3": {"rotation": [[0, 0], [1, 90]]}}}]})";
    std::string error;
    // On failure the result is empty and error holds the reason. On success data must outlive the
    // poses' use, since Play receives a pointer to an animation inside it.
    auto data = SkeletonData::FromText("s", text, error);
    if (!data) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<SkeletonPose> poses(100, SkeletonPose(*data));
    struct Affine {
        float a, b, c, d, x, y;
    };
    std::vector<Affine> locals(5000, Affine{0.99f, -0.1f, 0.1f, 0.99f, 1, 0});
    std::vector<Affine> worlds(5000);
    float t = 0, sink = 0;
    Ratio(
        state,
        [&] {
            for (size_t s = 0; s < 100; ++s) {
                for (size_t i = 0; i < 50; ++i) {
                    const size_t k = s * 50 + i;
                    // The parent index i / 2 is smaller than i, so its world transform is already
                    // computed in this pass. The root has no parent and is multiplied by its own
                    // local, which keeps the count at one product per bone, 5,000 in all.
                    const Affine& p = i == 0 ? locals[k] : worlds[s * 50 + i / 2];
                    const Affine& l = locals[k];
                    // The linear part multiplies parent by local; the local offset is turned by
                    // the parent and then added to the parent's. For the root, x = 0.99 * 1 - 0.1
                    // * 0 + 1 = 1.99 and y = 0.1 * 1 + 0.99 * 0 + 0 = 0.1.
                    worlds[k] = {p.a * l.a + p.b * l.c,       p.a * l.b + p.b * l.d,
                                 p.c * l.a + p.d * l.c,       p.c * l.b + p.d * l.d,
                                 p.a * l.x + p.b * l.y + p.x, p.c * l.x + p.d * l.y + p.y};
                }
            }
            sink += worlds.back().x;
        },
        [&] {
            // Wraps the time within the one-second animation: 62 steps reach 0.992 and the next
            // gives 0.008. Each batch thus poses a new time instead of repeating the last one.
            t = std::fmod(t + 0.016f, 1.0f);
            for (SkeletonPose& pose : poses) {
                pose.Play(&data->animations().front(), t);
                pose.UpdateWorldTransform();
            }
            sink += poses.back().bones().back().worldX;
        });
    benchmark::DoNotOptimize(sink);
}

BENCHMARK(Ratio_RaycastVsScan)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(Ratio_OverlapPointVsScan)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(Ratio_FixedStepVsAllPairs)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(Ratio_FrameOverManyColliders)->Iterations(20)->Unit(benchmark::kMillisecond);
// One batch is short, so it runs far more often than the others to find a quiet moment for both
// sides.
BENCHMARK(Ratio_SkeletonsVsAffine)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Console::SetEcho(false);
    benchmark::Initialize(&argc, argv);
    CounterReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The second string of each row is the function name of a benchmark and must follow a rename.
    // The number after it is the limit for its ratio counter, so each benchmark here reports its
    // result under that name.
    reporter.PrintRatios(
        {{"raycast, tree / scan (10,000 boxes)", "Ratio_RaycastVsScan", 0.05},
         {"overlap point, tree / scan", "Ratio_OverlapPointVsScan", 0.05},
         {"raycast, ours / Bullet", "Ratio_RaycastVsBullet", 1.5},
         {"fixed step, triggers / all pairs", "Ratio_FixedStepVsAllPairs", 0.1},
         {"bare frame, 5,000 / 50 colliders", "Ratio_FrameOverManyColliders", 0,
          "a frame of a moved node and one query; the camera frame's limit is 1.05x"},
         {"100 x 50 bones / affine products", "Ratio_SkeletonsVsAffine", 2.0}},
        36);
    benchmark::Shutdown();
}
