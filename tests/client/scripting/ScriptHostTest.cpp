/*
 * Places an effect agent under a module and checks through Lua that its spawn and clear requests
 * reach FXManager while the Lua manager exists, and that they go nowhere once it is destroyed.
 */
#include "client/resources/ScriptHost.h"

#include "client/resources/FXLoadAgent.h"
#include "client/resources/ResModuleUtility.h"
#include "tests/client/scripting/LuaFixture.h"

namespace client::testing {
namespace {

constexpr const char* kEffects = R"(
calls = {}
FXManager = {
  Spawn = function(sn, module, autoDespawn)
    calls[#calls + 1] = 'spawn ' .. sn .. ' ' .. module .. ' ' .. tostring(autoDespawn)
  end,
  Clear = function(module) calls[#calls + 1] = 'clear ' .. module end,
}
)";

class ScriptHostTest : public LuaFixture {
  protected:
    // An effect agent below a module handle of "Hero".
    void PlaceEffect() {
        // The expected calls name the module "Hero", so the "(Clone)" suffix must not reach the
        // scripts.
        engine::SceneObject* module = engine::SceneObject::Create("Hero(Clone)");
        module->AddComponent<ResModuleUtility>();
        auto* agent = engine::SceneObject::Create("fx", module)->AddComponent<FXLoadAgent>();
        agent->fxSn = 7;
        // The frame has to come before the destruction: the expected record is the spawn first,
        // then the clear.
        player.RunFrames(1);
        engine::Object::DestroyImmediate(module);
    }
};

TEST_F(ScriptHostTest, ResourcesReachTheScriptsOnlyWhileTheLuaManagerExists) {
    Start(kEffects);
    EXPECT_EQ(ScriptHost::current(), lua);
    PlaceEffect();
    EXPECT_EQ(Eval<std::string>("table.concat(calls, ';')"), "spawn 7 Hero false;clear Hero");

    // Destroying the manager must also reset ScriptHost::current(), or the second placement would
    // go to a dead machine.
    engine::Object::DestroyImmediate(lua);
    EXPECT_EQ(ScriptHost::current(), nullptr);
    PlaceEffect();  // no machine: nothing to call, nothing logged
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace client::testing
