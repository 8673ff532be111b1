// The scene components as the scripts see them.

#include "app/Modules.h"
#include "engine/assets/Material.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Colliders2D.h"
#include "engine/reflect/Module.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/engine/lua/LuaTestSupport.h"

namespace engine::lua::test {
namespace {

// The host modules are installed before the scripts open the six named ones. The player is a
// member, so it already exists when the constructor body runs and is destroyed before the LuaTest
// base.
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
    // The C++ pointers are kept so that values written by the script can be read back from the
    // very same components.
    auto* sprite = o->AddComponent<SpriteRenderer>();
    Material shared("Sprites/Default", "town");
    sprite->SetSharedMaterial(&shared);
    auto* box = o->AddComponent<BoxCollider2D>();
    auto* particles = o->AddComponent<ParticleSystem>();
    auto* skeleton = o->AddComponent<SkeletonAnimation>();
    SetGlobal(vm, "house", o);
    // Emit is counted at once, with no player frame in between. Color.New(0, 1, 0, 1) has to
    // arrive equal to Color::green.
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
    // Read before material, since the next expression gives the renderer a copy whose name carries
    // the suffix.
    EXPECT_EQ(Eval<std::string>("house:GetComponent(SpriteRenderer).sharedMaterial.name"), "town");
    // Reading material makes the renderer's own copy.
    EXPECT_EQ(Eval<std::string>("house:GetComponent(SpriteRenderer).material.name"),
              "town (Instance)");
    EXPECT_TRUE(sprite->hasOwnMaterial());
    // This skeleton was given no data, so it reports itself invalid, although its timeScale could
    // still be set above.
    EXPECT_FALSE(Eval<bool>("house:GetComponent(SkeletonAnimation).valid"));
}

}  // namespace
}  // namespace engine::lua::test
