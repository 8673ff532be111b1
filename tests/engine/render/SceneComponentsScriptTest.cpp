// The scene components as the scripts see them.

#include "app/Modules.h"
#include "engine/assets/Material.h"
#include "engine/assets/SkeletonData.h"
#include "engine/core/Node.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Colliders3D.h"
#include "engine/reflect/Module.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/engine/lua/LuaTestSupport.h"

namespace engine::lua::test {
namespace {

class SceneComponentsScriptTest : public LuaTest {
  protected:
    SceneComponentsScriptTest() {
        app::InstallHostModules();
        reflect::OpenScripts(vm, {"core", "math", "assets", "render", "physics", "skeleton"});
    }
    Player player;
};

TEST_F(SceneComponentsScriptTest, RenderersCollidersAndSkeletons) {
    SceneObject* o = SceneObject::Create("house");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    Material shared("Sprites/Default", "town");
    sprite->SetSharedMaterial(&shared);
    auto* box = o->AddComponent<BoxCollider2D>();
    auto* particles = o->AddComponent<ParticleSystem>();
    auto* skeleton = o->AddComponent<SkeletonAnimation>();
    SetGlobal(vm, "house", o);
    Run("local r = house:GetComponent(SpriteRenderer)\n"
        "r.sortingOrder = 4\n"
        "r.color = Color.New(0, 1, 0, 1)\n"
        "house:GetComponent(BoxCollider2D).size = Vector2.New(3, 2)\n"
        "house:GetComponent(ParticleSystem):Emit(3)\n"
        "house:GetComponent(SkeletonAnimation).timeScale = 0.5");
    EXPECT_EQ(sprite->sortingOrder(), 4);
    EXPECT_EQ(sprite->color(), Color::green);
    EXPECT_EQ(box->size(), Vector2(3, 2));
    EXPECT_EQ(particles->particleCount(), 3);
    EXPECT_FLOAT_EQ(skeleton->timeScale, 0.5f);
    EXPECT_EQ(Eval<std::string>("house:GetComponent(SpriteRenderer).sharedMaterial.name"), "town");
    // Reading material gives the one in use; only assigning makes the own copy.
    EXPECT_EQ(Eval<std::string>("house:GetComponent(SpriteRenderer).material.name"), "town");
    EXPECT_FALSE(sprite->hasOwnMaterial());
    Run("local r = house:GetComponent(SpriteRenderer)\n"
        "r.material = r.sharedMaterial");
    ASSERT_TRUE(sprite->hasOwnMaterial());
    EXPECT_EQ(sprite->material()->name(), "town (Instance)");
    EXPECT_EQ(sprite->sharedMaterial(), &shared);
    EXPECT_EQ(Eval<std::string>("house:GetComponent(SpriteRenderer).material.name"),
              "town (Instance)");
    EXPECT_FALSE(Eval<bool>("house:GetComponent(SkeletonAnimation).valid"));
}

TEST_F(SceneComponentsScriptTest, BonesAnimationsAndPhysicsQueries) {
    std::string error;
    auto data =
        SkeletonData::FromText("hero",
                               R"({"bones": [{"name": "root", "x": 1, "rotation": 90, "scale": 2},
                      {"name": "Head", "parent": "root", "x": 1}],
            "animations": [{"name": "idle", "duration": 1.5}]})",
                               error);
    ASSERT_TRUE(data) << error;
    SceneObject* hero = SceneObject::Create("hero");
    hero->SetActive(false);
    hero->AddComponent<SkeletonAnimation>()->SetSkeletonDataAsset(data.get());
    hero->SetActive(true);
    SetGlobal(vm, "hero", hero);
    Run("s = hero:GetComponent(SkeletonAnimation)\n"
        "head = s:FindBone('Head')\n"
        "idle = s.skeletonDataAsset:FindAnimation('idle')");
    EXPECT_EQ(Eval<std::string>("head.name"), "Head");
    EXPECT_NEAR(Eval<double>("head.worldX"), 1, 1e-4);
    EXPECT_NEAR(Eval<double>("head.worldY"), 2, 1e-4);
    EXPECT_NEAR(Eval<double>("head.worldRotation"), 90, 1e-4);
    EXPECT_NEAR(Eval<double>("head.worldScaleX"), 2, 1e-4);
    EXPECT_TRUE(Eval<bool>("s:FindBone('tail') == nil"));
    EXPECT_EQ(Eval<std::string>("idle.name"), "idle");
    EXPECT_NEAR(Eval<double>("idle.duration"), 1.5, 1e-6);
    EXPECT_TRUE(Eval<bool>("s.skeletonDataAsset:FindAnimation('run') == nil"));

    SceneObject* wall = SceneObject::Create("wall");
    wall->node()->SetLocalPosition({0, 0, 5});
    auto* box = wall->AddComponent<BoxCollider>();
    SceneObject* near = SceneObject::Create("near");
    near->node()->SetLocalPosition({0, 0, 5.2f});
    near->AddComponent<SphereCollider>();
    SceneObject* tile = SceneObject::Create("tile");
    tile->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    SetGlobal(vm, "wall", wall);
    SetGlobal(vm, "tile", tile);
    Run("hit = Physics.Raycast(Ray.New(Vector3.New(0, 0, 0), Vector3.New(0, 0, 2)))\n"
        "far = Physics.Raycast(Ray.New(Vector3.New(0, 0, 0), Vector3.New(0, 0, 1)), 2)\n"
        "found = Physics.OverlapSphere(Vector3.New(0, 0, 5), 1)\n"
        "point = Physics2D.OverlapPoint(Vector2.New(0.5, 0.5))\n"
        "none = Physics2D.OverlapPoint(Vector2.New(5, 5))");
    EXPECT_TRUE(Eval<bool>("hit.collider == wall:GetComponent(BoxCollider)"));
    EXPECT_NEAR(Eval<double>("hit.distance"), 4.5, 1e-4);
    EXPECT_NEAR(Eval<double>("hit.normal.z"), -1, 1e-4);
    EXPECT_TRUE(Eval<bool>("far == nil"));
    EXPECT_EQ(Eval<int>("found.Length"), 2);
    EXPECT_TRUE(Eval<bool>("found[0] == wall:GetComponent(BoxCollider)"));
    EXPECT_TRUE(Eval<bool>("point == tile:GetComponent(BoxCollider2D)"));
    EXPECT_TRUE(Eval<bool>("none == nil"));
    EXPECT_NE(box, nullptr);
}

}  // namespace
}  // namespace engine::lua::test
