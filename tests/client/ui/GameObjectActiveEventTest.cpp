/*
 * Checks that showing and hiding an object with a GameObjectActiveEvent calls the global Lua
 * function GameObjectDispatchEvent, and only while isDispatch is set. The Lua side records its
 * calls in a table that the tests read back as one string. The flag and the cached function are
 * static, so they are cleared after each test.
 */
#include "client/ui/GameObjectActiveEvent.h"

#include "engine/core/SceneObject.h"
#include "tests/client/scripting/LuaFixture.h"

namespace client::testing {
namespace {

class GameObjectActiveEventTest : public LuaFixture {
  protected:
    ~GameObjectActiveEventTest() override { GameObjectActiveEvent::Clear(); }
    std::string Calls() { return Eval<std::string>("table.concat(calls, ';')"); }
    std::vector<std::string> Errors() const { return console.texts(engine::LogLevel::Error); }

    // The object is already active when the component is added, so with isDispatch set its
    // creation counts as a report too.
    engine::SceneObject* Element(int id) {
        engine::SceneObject* object = engine::SceneObject::Create("Panel");
        object->AddComponent<GameObjectActiveEvent>()->controlID = id;
        return object;
    }
};

// Each call is stored as shown, id and name, so hiding panel 12 adds "false,12,Panel"; Calls()
// joins the entries with semicolons.
constexpr const char* kDispatch = R"(
calls = {}
function GameObjectDispatchEvent(shown, id, object)
  calls[#calls + 1] = tostring(shown) .. ',' .. id .. ',' .. object.name
end
)";

TEST_F(GameObjectActiveEventTest, ShownAndHiddenReachTheScriptsOnlyWhileDispatching) {
    Start(kDispatch);
    engine::SceneObject* panel = Element(12);
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(Calls(), "");

    // The scripts switch it on.
    lua->lua()->Load("GameObjectActiveEvent.isDispatch = true", "test").Call();
    // The assignment made in Lua must reach the C++ static itself, not a copy held by the scripts.
    EXPECT_TRUE(GameObjectActiveEvent::isDispatch);
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(Calls(), "false,12,Panel;true,12,Panel");

    // Clear() resets both the switch and the held function, so the hide that follows must leave
    // the recorded string as it was.
    GameObjectActiveEvent::Clear();
    EXPECT_FALSE(GameObjectActiveEvent::isDispatch);
    EXPECT_FALSE(GameObjectActiveEvent::disPatchFunc);
    panel->SetActive(false);
    EXPECT_EQ(Calls(), "false,12,Panel;true,12,Panel");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GameObjectActiveEventTest, AMissingFunctionIsLoggedAtEachReport) {
    // Only the table is defined here, so the lookup of the function fails at both reports and each
    // failure logs its own error.
    Start("calls = {}");
    GameObjectActiveEvent::isDispatch = true;
    Element(3)->SetActive(false);  // shown when created, then hidden
    EXPECT_EQ(Errors(),
              std::vector<std::string>(2, "Lua function GameObjectDispatchEvent not exists"));
}

}  // namespace
}  // namespace client::testing
