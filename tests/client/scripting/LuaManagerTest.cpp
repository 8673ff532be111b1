/*
 * Exercises the bridge between C++ and the Lua scripts: calls in both directions, error handling,
 * application events, frame beats and shutdown. Most tests start the manager with a main script
 * that notes each call it receives, then read those notes back from the same machine. Event
 * functions are bound in a separate step after start-up, so events raised earlier reach no script.
 * Several tests change process-wide settings or the native bridge, and the order of steps inside
 * them matters.
 */
#include "client/scripting/LuaManager.h"

#include "client/base/AppConst.h"
#include "client/sdk/ZuSDKHelper.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopNativeBridge.h"
#include "tests/client/scripting/LuaFixture.h"

namespace client::testing {
namespace {

// Entry points that record what they were called with.
constexpr const char* kRecorder = R"(
calls = {}
local function record(...)
  local parts = {}
  for i = 1, select('#', ...) do parts[#parts + 1] = tostring((select(i, ...))) end
  calls[#calls + 1] = table.concat(parts, ',')
end
Net = { Response = record }
function Add(a, b) return a + b end
function NameOf(object) return object.name end
function Fails() local t = nil; return t.field end
Event = { Application = { LuaOnFocus = record, Pause = record,
                          Quit = function() record('quit') end,
                          BackClick = function() record('back') end } }
)";

class LuaManagerTest : public LuaFixture {
  protected:
    // Calls are joined with ';' and the arguments of one call with ','. A call without arguments
    // leaves an empty entry, so it shows only as a separator.
    std::string Calls() { return Eval<std::string>("table.concat(calls, ';')"); }
    std::vector<std::string> Errors() const { return console.texts(engine::LogLevel::Error); }
};

TEST_F(LuaManagerTest, CallPassesItsArgumentsAndReturnsTheFirstResult) {
    LuaManager& manager = Start(kRecorder);
    manager.Call("Net.Response");
    manager.Call("Net.Response", 7);
    // The length of 10 keeps the NUL and the bytes after it, showing that strings cross into Lua
    // by length and not up to a terminator. The expected text below gives its length, 27, for the
    // same reason.
    manager.Call("Net.Response", 1, std::string("body\0bytes", 10));
    // The byte vector arrives as one Lua string: 65 and 66 are "AB".
    manager.Call("Net.Response", true, 2.5, std::vector<std::uint8_t>{65, 66});
    EXPECT_EQ(Calls(), std::string(";7;1,body\0bytes;true,2.5,AB", 27));
    EXPECT_EQ(manager.Call<int>("Add", 2, 3), 5);
    EXPECT_EQ(manager.Call<std::string>("NameOf", host), "Game");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LuaManagerTest, MissingFunctionsAreLoggedWhenAsked) {
    LuaManager& manager = Start(kRecorder);
    // A missing function gives the default value of the result type, here 0, and is logged.
    EXPECT_EQ(manager.Call<int>("Net.Missing", 1), 0);
    EXPECT_FALSE(manager.GetFunction("Nowhere.At.All", true));
    // The second argument switches the logging, so this miss must not appear in the list below.
    EXPECT_FALSE(manager.GetFunction("Quiet.Miss", false));
    EXPECT_FALSE(manager.GetFunction("calls", true));  // a table is not a function
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Lua function Net.Missing not exists",
                                                  "Lua function Nowhere.At.All not exists",
                                                  "Lua function calls not exists"}));
    // Each of these errors also has to arrive as a crash message, in the same order.
    EXPECT_EQ(CrashMessages(), Errors());
}

TEST_F(LuaManagerTest, ScriptsCallThroughTheManagerAndReadTheEventFunctions) {
    LuaManager& manager = Start(kRecorder);
    EXPECT_EQ(Eval<int>("LuaManager.instance:Call('Add', 2, 3)"), 5);
    // On the Lua side a missing function gives nil, where the C++ call above gives 0.
    EXPECT_TRUE(Eval<bool>("LuaManager.instance:Call('Net.Missing', 1) == nil"));
    // The event functions stay unset until LuaEventInit looks them up.
    EXPECT_TRUE(Eval<bool>("LuaManager.instance.onQuit == nil"));
    manager.LuaEventInit();
    EXPECT_TRUE(
        Eval<bool>("LuaManager.instance.onQuit == Event.Application.Quit and "
                   "LuaManager.instance.onPause == Event.Application.Pause"));
    EXPECT_EQ(Errors(), std::vector<std::string>{"Lua function Net.Missing not exists"});
}

// An asset that outlives its bundle may be freed only when no script refers to it any more. The
// test checks both sides: kept while the global holds it, freed once the global is cleared.
TEST_F(LuaManagerTest, LuaGCFreesLeftoverAssetsTheScriptsLetGo) {
    LuaManager& manager = Start("");
    engine::AssetBundleWriter writer;
    writer.Add("note", "", engine::AssetKind::Text, std::string_view("text"));
    engine::AssetBundle* bundle = engine::AssetBundle::OpenFromMemory(writer.Write()).bundle;
    engine::lua::SetGlobal(*manager.lua(), "held", bundle->LoadAsset<engine::TextAsset>("note"));
    // With false the bundle goes but its loaded assets stay, which turns the note into a leftover
    // that only the script holds.
    bundle->Unload(false);
    auto& registry = player.System<engine::AssetRegistry>();
    ASSERT_EQ(registry.orphanCount(), 1u);

    manager.LuaGC();
    // The count is read some frames after LuaGC, so the release need not happen within the call.
    player.RunFrames(3);
    EXPECT_EQ(registry.orphanCount(), 1u);  // still held by a script

    manager.lua()->DoString("held = nil", "test");
    manager.LuaGC();
    player.RunFrames(3);
    EXPECT_EQ(registry.orphanCount(), 0u);
}

TEST_F(LuaManagerTest, ScriptsRereadTheSettingsWithAppConstInit) {
    Start("");
    // Init runs last in the script and must overwrite both values set just before it.
    lua->lua()->DoString("AppConst.zone = 'from-lua' AppConst.platID = 9 AppConst.Init()", "test");
    EXPECT_EQ(AppConst::zone, "");  // no settings file: the defaults
    EXPECT_EQ(AppConst::platID, 2);
}

// Looking up a dotted name can run script code through __index, and that code may raise an error.
// The lookup must treat this as a missing function and not let the error out.
TEST_F(LuaManagerTest, AFailingIndexOnTheWayCountsAsMissing) {
    LuaManager& manager =
        Start("Event = setmetatable({}, { __index = function() error('no such member') end })");
    EXPECT_NO_THROW(manager.LuaEventInit());
    EXPECT_FALSE(manager.onFocus);
    EXPECT_FALSE(manager.onBackClick);
    EXPECT_NO_THROW(manager.Call("Event.Application.Quit"));
    // The first four entries come from LuaEventInit, in the order it looks the functions up; the
    // fifth is from the direct call.
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"Lua function Event.Application.LuaOnFocus not exists",
                                        "Lua function Event.Application.Quit not exists",
                                        "Lua function Event.Application.Pause not exists",
                                        "Lua function Event.Application.BackClick not exists",
                                        "Lua function Event.Application.Quit not exists"}));
}

// An error inside a script, unlike a missing function, reaches the caller as an exception.
TEST_F(LuaManagerTest, LuaErrorsComeBackWithMessageAndTraceback) {
    LuaManager& manager = Start(kRecorder);
    try {
        manager.Call("Fails");
        ADD_FAILURE() << "no error";
    } catch (const engine::lua::LuaError& error) {
        EXPECT_NE(error.message().find("logic/Main.lua:11: attempt to index"), std::string::npos)
            << error.message();
        EXPECT_NE(error.traceback().find("logic/Main.lua:11: in function"), std::string::npos)
            << error.traceback();
    }
    manager.Call("Net.Response", 1);  // the machine goes on
    EXPECT_EQ(Calls(), "1");
}

// Two failures on one manager. At first logic/Main does not exist; then it exists but does not
// compile. The second Init also shows that a failed one can be tried again.
TEST_F(LuaManagerTest, InitFailsWhenAScriptIsMissingOrBroken) {
    Source("ToLua/tolua.lua", kSupport);
    lua = host->AddComponent<LuaManager>();
    EXPECT_THROW(lua->Init(), engine::lua::ScriptNotFound);
    Source("Lua/logic/Main.lua", "this is not Lua");
    EXPECT_THROW(lua->Init(), engine::lua::LuaError);
}

TEST_F(LuaManagerTest, ApplicationEventsReachTheBoundFunctions) {
    LuaManager& manager = Start(kRecorder);
    engine::Application::RaiseFocusChanged(false);  // not bound yet
    manager.LuaEventInit();
    engine::Application::RaiseFocusChanged(false);
    engine::Application::RaisePauseChanged(true);
    engine::Application::RaiseQuitting();
    // Focus was raised twice but appears once, because the first event came before the functions
    // were bound.
    EXPECT_EQ(Calls(), "false;true;quit");
}

// Escape goes to the script only if the platform is 4 and a handler is bound. In the other two
// cases the SDK is asked to exit the game instead.
TEST_F(LuaManagerTest, BackKeyCallsTheScriptOnlyOnPlatformFourWithAHandler) {
    struct Case {
        int platID;
        bool handler;
        const char* scriptCalls;
        bool exitGame;
    };
    const Case cases[] = {
        {4, true, "back", false},
        {4, false, "", true},
        {2, true, "", true},
    };
    // The SDK in use, on the desktop stand-in that records what it is asked.
    AppConst::sdkype = 0;
    auto bridge = std::make_shared<engine::DesktopNativeBridge>(nlohmann::json::object());
    engine::NativeBridge::Install(bridge);
    engine::SceneObject::Create("ZuSDKHelper")->AddComponent<ZuSDKHelper>()->SDKInit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platID);
        // The bridge keeps its calls across all cases, so each case compares the growth of the
        // list and not its length.
        const size_t exitsBefore = bridge->calls("ZuBaseSDKExitGame").size();
        AppConst::platID = c.platID;
        LuaManager& manager = Start(kRecorder);
        // The handler has to go before LuaEventInit, which would otherwise bind it.
        if (!c.handler) manager.lua()->DoString("Event.Application.BackClick = nil", "test");
        manager.LuaEventInit();
        engine::Input::QueueKeyDown(engine::KeyCode::Escape);
        player.Frame();
        // Two frames with one key press must give one call. Reacting to the held key would record
        // "back" twice or ask for the exit twice.
        player.Frame();  // held, not pressed again
        EXPECT_EQ(Calls(), c.scriptCalls);
        EXPECT_EQ(bridge->calls("ZuBaseSDKExitGame").size() - exitsBefore, c.exitGame ? 1u : 0u);
        // Releasing the key lets the next case press it anew, and destroying the manager keeps the
        // old one from answering as well. It comes after the checks because Calls still needs the
        // machine.
        engine::Input::QueueKeyUp(engine::KeyCode::Escape);
        engine::Object::DestroyImmediate(lua);
    }
    // Both settings are process-wide, so they are put back for the tests that follow.
    engine::NativeBridge::Install(nullptr);
    AppConst::sdkype = 1;
}

TEST_F(LuaManagerTest, BeatsRunFromTheFrameAfterInit) {
    Start("");
    // Init alone runs no beat; the first comes with the next frame.
    EXPECT_EQ(Eval<int>("beats.update"), 0);
    player.RunFrames(3);
    EXPECT_EQ(Eval<int>("beats.update"), 3);
    EXPECT_EQ(Eval<int>("beats.late"), 3);
    // Fixed steps follow elapsed time and not the number of frames, so only their presence is
    // checked.
    EXPECT_GT(Eval<int>("beats.fixed"), 0);
    EXPECT_FLOAT_EQ(Eval<float>("beats.step"), engine::Time::fixedDeltaTime());
    EXPECT_FLOAT_EQ(Eval<float>("beats.dt"), engine::Time::deltaTime());
}

TEST_F(LuaManagerTest, TheStartUpScriptCanAlreadyStartTasks) {
    // kSupport comes first because the added lines read the beats table it creates. The task
    // starts while this script is still loading and sleeps for two frames, so it sees two update
    // beats.
    Start("", std::string(kSupport) + R"(
waited = 0
LuaTasks.Start(function() LuaTasks.Frames(2); waited = beats.update end)
)");
    player.RunFrames(3);
    EXPECT_EQ(Eval<int>("waited"), 2);
    EXPECT_TRUE(Errors().empty());
}

// Everything handed out by the manager must survive its end: the weak handle and the kept function
// turn false, and calling that function gives the default 0 instead of touching a closed machine.
TEST_F(LuaManagerTest, ShutdownKillsReferencesAndLaterCallsDoNothing) {
    LuaManager& manager = Start(kRecorder);
    manager.LuaEventInit();
    engine::lua::LuaFunction kept = manager.GetFunction("Add", true);
    ASSERT_TRUE(kept);
    engine::Ref<LuaManager> handle(&manager);

    engine::Object::DestroyImmediate(&manager);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(kept);
    EXPECT_EQ(kept.Call<int>(1, 2), 0);
    EXPECT_EQ(console.texts(engine::LogLevel::Info).back(), "<LuaManager> OnDestroy!");
    // If the manager were still subscribed, this would call into a destroyed object.
    engine::Application::RaiseFocusChanged(true);  // no longer listened to

    // A manager that never started: no machine, nothing called, nothing logged.
    LuaManager* fresh = host->AddComponent<LuaManager>();
    fresh->Call("Add", 1, 2);
    EXPECT_EQ(fresh->Call<int>("Add", 1, 2), 0);
    EXPECT_FALSE(fresh->GetFunction("Add", true));
    EXPECT_EQ(fresh->lua(), nullptr);
    EXPECT_TRUE(Errors().empty());
}

// Here the destruction starts inside the very machine it is going to close. The object goes at
// once, but the machine has to last until the running script has returned, so the kept function is
// checked only after a frame.
TEST_F(LuaManagerTest, AScriptMayDestroyItsOwnManager) {
    LuaManager& manager = Start(kRecorder);
    engine::lua::LuaFunction kept = manager.GetFunction("Add", true);
    engine::Ref<LuaManager> handle(&manager);
    manager.lua()->DoString("Object.DestroyImmediate(LuaManager.instance)", "destroy");
    EXPECT_FALSE(handle);
    EXPECT_EQ(console.texts(engine::LogLevel::Info).back(), "<LuaManager> OnDestroy!");
    player.Frame();  // the machine closes once the script's call has returned
    EXPECT_FALSE(kept);
    EXPECT_TRUE(Errors().empty());
}

// Touches each client class once from Lua and joins the results into one text. The escapes such as
// \t are resolved by Lua, since the raw C++ string passes them on unchanged.
TEST_F(LuaManagerTest, ScriptsSeeTheClientClasses) {
    AppConst::platID = 4;
    Start(R"(
      seen = {}
      seen[#seen + 1] = AppConst.platID
      AppConst.zone = "from-lua"
      seen[#seen + 1] = LuaManager.instance.cpuTypeStr
      local game = LuaManager.instance.sceneObject
      seen[#seen + 1] = game.name
      seen[#seen + 1] = tostring(game:GetComponent(LuaManager) == LuaManager.instance)
      seen[#seen + 1] = game.node.localPosition.x
      local config = ConfigHandler.New()
      config:OpenFromMemory("a=1")
      seen[#seen + 1] = config:ReadValue("a", "none")
      local records = TableHandler.New()
      records:OpenFromMemory("id\tname\n7\tseven\n")
      seen[#seen + 1] = records:GetValue(0, 1) .. records:GetRecordsNum()
      local cache = CacheHandler.New()
      cache:OpenFromMemory("first\nsecond\n")
      seen[#seen + 1] = cache:Get(1) .. cache:GetNum()
      Debugger.Log("from Lua")
      LuaManager.instance:LuaGC()
      seen = table.concat(seen, ",")
    )");
    // "seven1" is the cell from record 0 followed by the record count, so the header is not
    // counted. "second2" is entry 1 and the number of entries, which shows that the cache counts
    // from 0.
    EXPECT_EQ(Eval<std::string>("seen"), "4,32_,Game,true,0,1,seven1,second2");
    // Scripts write to the client's own setting and not to a copy in Lua.
    EXPECT_EQ(AppConst::zone, "from-lua");
    // LuaGC runs after the script's log call, so this also shows that it adds no info line of its
    // own.
    EXPECT_EQ(console.texts(engine::LogLevel::Info).back(), "from Lua");
}

}  // namespace
}  // namespace client::testing
