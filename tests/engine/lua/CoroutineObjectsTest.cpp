#include <memory>

#include "tests/engine/lua/LuaTestSupport.h"
#include "tests/engine/lua/TestClasses.h"

namespace engine::lua::test {
namespace {

// Objects handed to a coroutine land on the coroutine's own stack, and are
// the same userdata the main thread sees.
TEST(CoroutineObjectsTest, ObjectsReturnedInsideACoroutineReachIt) {
    LuaState vm;
    OpenCoreClasses(vm);
    BindWidgets(vm);
    auto widget = std::make_unique<Button>("inside");
    BindFunction(vm, "Current", [&widget] { return widget.get(); });
    vm.DoString(R"(
        local co = coroutine.wrap(function()
          local w = Current()
          coroutine.yield()
          return w.name, rawequal(w, Current())
        end)
        co()
        later, same = co()
    )",
                "test");
    EXPECT_EQ(vm.Load("return later", "test").Call<std::string>(), "inside");
    EXPECT_TRUE(vm.Load("return same", "test").Call<bool>());
}

}  // namespace
}  // namespace engine::lua::test
