/*
 * Exercises the machine itself: loading and calling code, turning Lua errors into LuaError,
 * resolving dotted names, measuring memory, and shutting down. Most tests define globals with a
 * snippet and then use them from C++ through calls or references. Errors are checked for both
 * message and traceback, including when the host's stack holds unrelated values. Dispose splits a
 * machine's life in two: afterwards references and calls still work as harmless no-ops that give
 * default values.
 */
#include <gmock/gmock.h>

#include "tests/engine/lua/LuaTestSupport.h"

namespace engine::lua::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

using LuaStateTest = LuaTest;

TEST_F(LuaStateTest, SyntaxErrorsNameTheChunk) {
    try {
        vm.DoString("x = = 1", "scripts/broken");
        FAIL();
    } catch (const LuaError& error) {
        EXPECT_THAT(error.message(), StartsWith("scripts/broken:1:"));
        // The chunk fails while it is being parsed, before any of it runs, so there is no call
        // stack to report.
        EXPECT_TRUE(error.traceback().empty());
    }
}

TEST_F(LuaStateTest, RuntimeErrorsCarryMessageAndTraceback) {
    Run("function Inner() error('boom') end\nfunction Outer() Inner() end");
    try {
        vm.Call("Outer");
        FAIL();
    } catch (const LuaError& error) {
        EXPECT_EQ(error.message(), "test:1: boom");
        EXPECT_THAT(error.traceback(), StartsWith("stack traceback:"));
        EXPECT_THAT(error.traceback(), HasSubstr("Inner"));
        EXPECT_THAT(error.traceback(), HasSubstr("test:2:"));  // Outer, called from native code
        EXPECT_THAT(error.what(), HasSubstr("boom\nstack traceback:"));
    }
}

TEST_F(LuaStateTest, ErrorObjectsThatAreNotStringsAreDescribed) {
    // A table without __tostring is described by its type; with the metamethod, its result becomes
    // the message.
    EXPECT_EQ(ErrorOf("error({})"), "(error object is a table value)");
    EXPECT_EQ(ErrorOf("error(setmetatable({}, {__tostring = function() return 'custom' end}))"),
              "custom");
}

TEST_F(LuaStateTest, DottedNamesResolveThroughNestedTables) {
    Run(R"(
        Network = { Response = function(code) return code * 2 end }
        FTLTrack = { Inner = { AtkInit = function() return 'atk' end } }
        local base = { OnEvent = function() return 'inherited' end }
        UIMain = setmetatable({}, { __index = base })
        NotATable = 5
    )");
    EXPECT_EQ(vm.Call<int>("Network.Response", 21), 42);
    EXPECT_EQ(vm.Call<std::string>("FTLTrack.Inner.AtkInit"), "atk");
    // OnEvent lives in base, not in UIMain, so this passes only if the lookup honours __index.
    EXPECT_EQ(vm.Call<std::string>("UIMain.OnEvent"), "inherited");
    // Besides absent names, the list covers a step through a number, empty segments at the end,
    // start and middle, and last a name that exists but holds a table. Each gives an empty
    // function without raising.
    for (const char* missing : {"Missing", "Network.Missing", "Missing.Response", "NotATable.Field",
                                "Network.", ".Response", "Network..Response", "Network"})
        EXPECT_FALSE(vm.GetFunction(missing)) << missing;
    EXPECT_TRUE(vm.GetTable("FTLTrack.Inner"));
    EXPECT_EQ(vm.GetValue("NotATable").As<int>(), 5);
}

TEST_F(LuaStateTest, CallOfAMissingFunctionDoesNothing) {
    EXPECT_NO_THROW(vm.Call("Nope.Nothing", 1, 2));
    // With nothing to call, the result is the default value of the requested type.
    EXPECT_EQ(vm.Call<int>("Nope"), 0);
}

TEST_F(LuaStateTest, MemoryFigureFollowsAllocations) {
    std::size_t before = vm.MemoryBytes();
    EXPECT_GT(before, 0u);
    Run("big = {} for i = 1, 100000 do big[i] = i end");
    // 100000 array slots of at least eight bytes take 800000 bytes or more, well above the 500000
    // asked for.
    EXPECT_GT(vm.MemoryBytes(), before + 500000);
    Run("big = nil");
    // Dropping the global only makes the table unreachable; a collection is needed before the
    // figure falls. The margin of 100000 leaves room for other small allocations.
    vm.CollectGarbage();
    EXPECT_LT(vm.MemoryBytes(), before + 100000);
}

TEST_F(LuaStateTest, ReferencesAreInertAfterDispose) {
    Run("calls = 0 function F() calls = calls + 1 return 7 end t = { x = 1 }");
    LuaFunction function = vm.GetFunction("F");
    LuaTable table = vm.GetTable("t");
    LuaValue value = vm.GetValue("calls");
    // A copy refers to the same Lua function, and must turn invalid along with the original.
    LuaFunction copy = function;
    EXPECT_EQ(function.Call<int>(), 7);

    vm.Dispose();
    EXPECT_FALSE(vm.IsOpen());
    for (const LuaValue* ref :
         std::initializer_list<const LuaValue*>{&function, &table, &value, &copy}) {
        EXPECT_FALSE(ref->valid());
        EXPECT_TRUE(ref->IsNil());
    }
    EXPECT_NO_THROW(function.Call());
    // From here on reads give defaults and writes are dropped: arguments are accepted, numbers
    // come back as 0, and nothing throws.
    EXPECT_EQ(function.Call<int>(1, "x"), 0);
    EXPECT_EQ(table.Get<int>("x"), 0);
    EXPECT_NO_THROW(table.Set("x", 2));
    EXPECT_EQ(table.Length(), 0u);
    EXPECT_EQ(value.As<int>(), 0);
    EXPECT_NO_THROW(vm.Call("F"));
    EXPECT_FALSE(vm.GetFunction("F"));
    EXPECT_NO_THROW(vm.DoString("x = 1", "after"));
    EXPECT_EQ(vm.MemoryBytes(), 0u);
    vm.Dispose();  // twice is fine
}

TEST_F(LuaStateTest, DisposeFromInsideACallIsRefused) {
    BindFunction(vm, "DisposeMachine", [this] { vm.Dispose(); });
    // The refusal reaches the script as an ordinary Lua error, and the machine stays open and
    // usable for the next line.
    EXPECT_THAT(ErrorOf("DisposeMachine()"), HasSubstr("cannot be disposed from inside a call"));
    EXPECT_TRUE(vm.IsOpen());
}

TEST_F(LuaStateTest, PanicHandlerReportsAndThrows) {
    lua_State* L = vm.state();
    // lua_atpanic returns the handler it replaces, so a swap with null reads the installed one and
    // the second call puts it back.
    lua_CFunction installed = lua_atpanic(L, nullptr);
    lua_atpanic(L, installed);
    ASSERT_EQ(installed, &LuaState::Panic);
    // Panic takes its message from the top of the stack. It is called directly here, so the
    // literal stays there until the pop at the end.
    lua_pushliteral(L, "unprotected failure");
    testing::internal::CaptureStderr();
    EXPECT_THROW(LuaState::Panic(L), LuaPanic);
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                HasSubstr("Lua panic: unprotected failure"));
    lua_pop(L, 1);
}

// Calls find their message handler themselves, whatever the host's stack holds.
TEST_F(LuaStateTest, ErrorsKeepMessageAndTracebackWhateverTheStackHolds) {
    lua_State* L = vm.state();
    Run("function Fail() error('x') end");
    LuaFunction fail = vm.GetFunction("Fail");
    // Runs the same failing call in different stack situations; the label in each check tells
    // which one broke.
    auto expectTraceback = [&](const char* situation) {
        try {
            fail.Call();
            ADD_FAILURE() << "no error: " << situation;
        } catch (const LuaError& error) {
            EXPECT_EQ(error.message(), "test:1: x") << situation;
            EXPECT_THAT(error.traceback(), HasSubstr("test:1:")) << situation;
        }
    };
    lua_settop(L, 0);
    expectTraceback("empty stack");
    Run("function NotAHandler() calledAsHandler = true return 'wrong' end");
    lua_getglobal(L, "NotAHandler");  // a function left on the host's stack
    expectTraceback("function on the stack");
    EXPECT_TRUE(Eval<bool>("calledAsHandler == nil"));
    // Only NotAHandler is left, so the calls in between restored the stack to its former height.
    EXPECT_EQ(lua_gettop(L), 1);
    lua_settop(L, 0);

    // From a raw C function (no bound-function bookkeeping) whose first
    // argument sits where a handler would.
    lua_pushlightuserdata(L, &fail);
    // The upvalue is a bare pointer to the local fail, which stays in scope for as long as
    // RawCaller is used.
    lua_pushcclosure(
        L,
        [](lua_State* state) -> int {
            auto* function = static_cast<LuaFunction*>(lua_touserdata(state, lua_upvalueindex(1)));
            // The C++ exception is caught inside the C function and handed back as a string, so it
            // does not unwind through Lua's own frames.
            try {
                function->Call();
            } catch (const LuaError& error) {
                lua_pushstring(state, (error.message() + "|" + error.traceback()).c_str());
                return 1;
            }
            return 0;
        },
        1);
    lua_setglobal(L, "RawCaller");
    // Passing NotAHandler puts a function in the first slot of the C call's stack; if it were
    // taken for the handler, the message would be 'wrong'.
    std::string seen = Eval<std::string>("RawCaller(NotAHandler)");
    EXPECT_THAT(seen, StartsWith("test:1: x|stack traceback:"));
    EXPECT_TRUE(Eval<bool>("calledAsHandler == nil"));
}

TEST_F(LuaStateTest, StandardLibrariesAreOpen) {
    EXPECT_EQ(Eval<std::string>("string.format('%d-%s', 4, table.concat({'a', 'b'}))"), "4-ab");
    // The os.time term is multiplied by zero: it proves that the library is there without
    // affecting the sum, 2 + 0 + 3 = 5.
    EXPECT_EQ(Eval<int>("math.floor(2.5) + #tostring(os.time()) * 0 + bit.band(7, 3)"), 5);
    EXPECT_TRUE(Eval<bool>("type(debug.traceback) == 'function' and type(jit) == 'table'"));
}

}  // namespace
}  // namespace engine::lua::test
