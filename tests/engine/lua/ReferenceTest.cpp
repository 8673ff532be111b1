#include <gmock/gmock.h>

#include <stdexcept>

#include "tests/engine/lua/LuaTestSupport.h"
#include "tests/engine/lua/TestClasses.h"

namespace engine::lua::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

using ReferenceTest = LuaTest;

// The null Widget pointer has to arrive in Lua as nil, which tostring turns into the last field of
// the expected text.
TEST_F(ReferenceTest, FunctionsAreCalledWithAnyArgumentsAndResultTypes) {
    BindWidgets(vm);
    Widget widget("target");
    Run(R"(
        function Describe(n, s, flag, w, missing) return n .. '|' .. s .. '|' .. tostring(flag) .. '|' .. w.name .. '|' .. tostring(missing) end
        function Pass(x) return x end
    )");
    LuaFunction describe = vm.GetFunction("Describe");
    EXPECT_EQ(describe.Call<std::string>(3, "s", true, &widget, static_cast<Widget*>(nullptr)),
              "3|s|true|target|nil");
    LuaFunction pass = vm.GetFunction("Pass");
    // Comparing addresses shows that Lua hands back the same native object and not a copy of it.
    EXPECT_EQ(pass.Call<Ref<Widget>>(&widget).get(), &widget);
    // With no argument x is nil inside Pass, and a nil result maps to an empty optional instead of
    // a conversion error.
    EXPECT_EQ(pass.Call<std::optional<int>>(), std::nullopt);
    EXPECT_DOUBLE_EQ(pass.Call<double>(0.25), 0.25);
    EXPECT_EQ(pass.Call<LuaTable>(vm.Globals()), vm.Globals());
    try {
        // The Lua call itself succeeds and returns the string; it is turning that result into an
        // int that throws, hence ConversionError and not LuaError.
        pass.Call<int>("not a number");
        FAIL();
    } catch (const ConversionError& error) {
        EXPECT_THAT(error.what(), HasSubstr("integer expected, got string"));
    }
    EXPECT_EQ(lua_gettop(vm.state()), 1);  // only the host's message handler stays
}

TEST_F(ReferenceTest, NativeExceptionsBecomeLuaErrorsWithTheirText) {
    // The exception must not unwind through Lua's own frames, so the binding turns it into a Lua
    // error prefixed with the bound name, which pcall can catch like any other.
    BindFunction(vm, "Explode", [](int code) -> int {
        throw std::runtime_error("socket closed " + std::to_string(code));
    });
    Run(R"(
        function Caught() local ok, message = pcall(Explode, 5) return message end
        function Uncaught() Explode(6) end
    )");
    EXPECT_THAT(vm.Call<std::string>("Caught"), HasSubstr("Explode: socket closed 5"));
    try {
        vm.Call("Uncaught");
        FAIL();
    } catch (const LuaError& error) {
        // Uncaught is on the chunk's third line, and the position of the Lua caller goes in front
        // of the native function's name.
        EXPECT_THAT(error.message(), StartsWith("test:3: Explode: socket closed 6"));
        EXPECT_THAT(error.traceback(), HasSubstr("Explode"));
    }
}

TEST_F(ReferenceTest, ErrorsTravelThroughNestedCalls) {
    // native -> Lua -> native -> Lua raises; the outer caller sees the inner
    // message and both tracebacks, and every stack is back in place.
    BindFunction(vm, "Relay", [this](std::string name) { vm.Call(name); });
    Run(R"(
        function Deepest() error('deep failure') end
        function Middle() Relay('Deepest') end
        function Recovering() local ok, message = pcall(Relay, 'Deepest') return ok, message end
    )");
    try {
        vm.Call("Middle");
        FAIL();
    } catch (const LuaError& error) {
        EXPECT_THAT(error.message(),
                    StartsWith("test:3: Relay: test:2: deep failure\nstack traceback:"));
        EXPECT_THAT(error.message(), HasSubstr("in function 'error'"));    // the inner traceback
        EXPECT_THAT(error.traceback(), HasSubstr("in function 'Relay'"));  // the outer one
    }
    Run("ok, message = Recovering()");
    EXPECT_FALSE(Eval<bool>("ok"));
    EXPECT_THAT(Eval<std::string>("message"), HasSubstr("deep failure"));
    EXPECT_EQ(lua_gettop(vm.state()), 1);
}

TEST_F(ReferenceTest, TablesAreReadAndWrittenThroughMetatables) {
    Run(R"(
        base = { inherited = 'from base', list = nil }
        config = setmetatable({ 10, 20, 30, name = 'cfg' }, { __index = base })
        function config.Twice(x) return x * 2 end
    )");
    LuaTable config = vm.GetTable("config");
    EXPECT_EQ(config.Get<std::string>("name"), "cfg");
    // The key is absent from config itself, so this read succeeds only if Get honours __index.
    EXPECT_EQ(config.Get<std::string>("inherited"), "from base");
    EXPECT_EQ(config.Get<int>(2), 20);
    // Length counts 10, 20 and 30; the string keys name and Twice do not add to it.
    EXPECT_EQ(config.Length(), 3u);
    EXPECT_TRUE(config.Get("missing").IsNil());
    config.Set("added", 5);
    config.Set(4, "four");
    EXPECT_EQ(Eval<int>("config.added"), 5);
    EXPECT_EQ(Eval<std::string>("config[4]"), "four");
    EXPECT_EQ(config.GetFunction("Twice").Call<int>(21), 42);
    Run("broken = setmetatable({}, { __index = function() error('no reads here') end })");
    // The __index handler raises in the middle of a native read, so Get has to run it protected
    // and report the failure as a LuaError.
    EXPECT_THROW(vm.GetTable("broken").Get<int>("x"), LuaError);
}

TEST_F(ReferenceTest, CopiesShareAndReleaseLetsGo) {
    // A table with weak values drops an entry once nothing else refers to it, so weak[1] shows
    // whether a native handle still keeps the value alive.
    Run("weak = setmetatable({}, { __mode = 'v' }) weak[1] = {}");
    // Until this handle exists nothing strong refers to the inner table, so it must be taken
    // before the first forced collection.
    LuaValue value = vm.GetValue("weak").As<LuaTable>().Get(1);
    LuaValue copy = value;
    vm.CollectGarbage();
    EXPECT_FALSE(Eval<bool>("weak[1] == nil"));  // held from native code
    value.Release();
    vm.CollectGarbage();
    EXPECT_FALSE(Eval<bool>("weak[1] == nil"));  // the copy still holds it
    EXPECT_FALSE(value.valid());
    copy.Release();
    vm.CollectGarbage();
    EXPECT_TRUE(Eval<bool>("weak[1] == nil"));
}

TEST_F(ReferenceTest, CallbacksWorkFromInsideCoroutines) {
    BindFunction(vm, "Notify", [](LuaFunction callback) { return callback.Call<int>(2); });
    // The callback gets 2 and returns 20, which is yielded as first. The yield comes after Notify
    // has returned, so no native call is pending when the coroutine suspends. The second resume
    // catches an error raised below Notify on the coroutine's own stack.
    Run(R"(
        local co = coroutine.create(function()
            local a = Notify(function(x) return x * 10 end)
            coroutine.yield(a)
            local ok, message = pcall(Notify, function() error('from the callback') end)
            return message
        end)
        local _, first = coroutine.resume(co)
        local _, second = coroutine.resume(co)
        first_result, second_result = first, second
    )");
    EXPECT_EQ(Eval<int>("first_result"), 20);
    EXPECT_THAT(Eval<std::string>("second_result"), HasSubstr("from the callback"));
    EXPECT_THAT(Eval<std::string>("second_result"), HasSubstr("stack traceback"));
}

}  // namespace
}  // namespace engine::lua::test
