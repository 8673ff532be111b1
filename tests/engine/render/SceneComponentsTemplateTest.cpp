/*
 * Loads one JSON template holding six kinds of scene component, places it in the scene and checks
 * that the field values reached the live components. The host modules have to be installed before
 * loading, since the template names its component types as text. Most checks read a value straight
 * back; the box collider is also tested through a physics query.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/Modules.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Colliders3D.h"
#include "engine/physics/Physics.h"
#include "engine/platform/ConsoleCapture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/serialize/Document.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {
namespace {

// Templates carry the scene components by their registered names.
TEST(SceneComponentsTemplateTest, RenderersCollidersAndSkeletonsLoadFromATemplate) {
    Console::SetEcho(false);
    app::InstallHostModules();
    Player player;
    ConsoleCapture console;
    // Fields take several JSON forms: sprite colour channels are fractions of 1, skeletonColor
    // uses whole bytes, and enum values such as Sphere and World are given by name.
    auto load = LoadTemplate(R"({"root": {"name": "House", "components": [
        {"type": "SpriteRenderer", "fields": {"color": [1, 0, 0, 1], "sortingOrder": 3,
                                              "lightmapIndex": 1, "flipX": true}},
        {"type": "BoxCollider2D", "fields": {"size": [2, 4], "offset": [1, 0], "isTrigger": true}},
        {"type": "SphereCollider", "fields": {"radius": 2, "center": [0, 0, 1]}},
        {"type": "LineRenderer", "fields": {"startWidth": 0.5, "loop": true}},
        {"type": "ParticleSystem", "fields": {"maxParticles": 7, "shape": "Sphere",
                                              "simulationSpace": "World"}},
        {"type": "SkeletonAnimation", "fields": {"AnimationName": "idle", "timeScale": 2,
                                                 "skeletonColor": [10, 20, 30, 40]}}]}})");
    ASSERT_TRUE(load) << load.error;
    // Placing takes over the loaded tree, so from here the object is reached through the returned
    // pointer and not through load.
    SceneObject* house = SceneObject::Place(std::move(load.root));
    auto* sprite = house->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->color(), Color::red);
    EXPECT_EQ(sprite->sortingOrder(), 3);
    EXPECT_EQ(sprite->lightmapIndex(), 1);
    EXPECT_TRUE(sprite->flipX());
    auto* box = house->GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    // Size 2 by 4 with offset (1, 0) spans x from 0 to 2 and y from -2 to 2, so (1.9, 1.9) is just
    // inside. Without the offset x would end at 1, and with the sides swapped y would end at 1.
    // The trigger is found too, without a frame having run.
    EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 1.9f}), box);
    EXPECT_FLOAT_EQ(house->GetComponent<SphereCollider>()->radius(), 2);
    EXPECT_TRUE(house->GetComponent<LineRenderer>()->loop);
    auto* particles = house->GetComponent<ParticleSystem>();
    EXPECT_EQ(particles->maxParticles, 7);
    EXPECT_EQ(particles->shape, ParticleShape::Sphere);
    EXPECT_EQ(particles->simulationSpace, ParticleSpace::World);
    auto* skeleton = house->GetComponent<SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_FLOAT_EQ(skeleton->timeScale, 2);
    EXPECT_EQ(skeleton->skeletonColor, Color32(10, 20, 30, 40));
    // Naming the animation idle does not make the load fail: the plain fields are stored, and the
    // skeleton merely stays invalid.
    EXPECT_FALSE(skeleton->valid());  // no document
    Console::Reset();
}

}  // namespace
}  // namespace engine
