/*
 * Checks what happens to Lua handles when the C++ objects behind them live, die or are replaced.
 * The fixture owns one Button and lets scripts fetch it through Current(); Replace destroys it and
 * puts a new one in its place, so handles taken earlier go stale. Tests look at identity while an
 * object lives, at the errors a stale handle raises, and at objects created by scripts, which the
 * machine owns and deletes itself.
 */
#include <gmock/gmock.h>

#include <memory>

#include "tests/engine/lua/LuaTestSupport.h"
#include "tests/engine/lua/TestClasses.h"

namespace engine::lua::test {
namespace {

using ::testing::HasSubstr;

class ObjectLifetimeTest : public LuaTest {
  protected:
    ObjectLifetimeTest() {
        BindWidgets(vm);
        // The lambda reads current at each call, so scripts get the new object after a Replace, or
        // nil once the pointer is empty.
        BindFunction(vm, "Current", [this] { return Ref<Widget>(current.get()); });
        BindFunction(vm, "Nothing", []() -> Widget* { return nullptr; });
    }

    // Replaces the object scripts get from Current(); the old one dies.
    void Replace(std::string name) { current = std::make_unique<Button>(std::move(name)); }

    // Destroyed before the base class's machine, so handles may still exist in Lua when this
    // object goes.
    std::unique_ptr<Button> current = std::make_unique<Button>("first");
};

TEST_F(ObjectLifetimeTest, OneUserdataPerLiveObject) {
    // Using the handle as a table key needs real identity, since Lua finds userdata keys by
    // reference. The global kept holds the userdata through the first collection.
    Run(R"(
        local a, b = Current(), Current()
        same = rawequal(a, b)
        local seen = { [a] = true }
        keyed = seen[Current()] == true
        kept = a
    )");
    vm.CollectGarbage();
    EXPECT_TRUE(Eval<bool>("same"));
    EXPECT_TRUE(Eval<bool>("keyed"));
    EXPECT_TRUE(Eval<bool>("rawequal(kept, Current())"));
    Run("kept = nil");
    vm.CollectGarbage();  // the userdata goes; a new one stands for the same object
    EXPECT_EQ(Eval<std::string>("Current().name"), "first");
}

TEST_F(ObjectLifetimeTest, ObjectsReturnedInsideACoroutineReachIt) {
    // The first resume passes "tag" in as the parameter; the second returns it next to a fresh
    // Current(), which shows that the object lands on the coroutine's stack beside other values.
    Run(R"(
        local co = coroutine.create(function(tag)
            local first = Current()
            coroutine.yield(first)
            return tag, Current()
        end)
        _, yielded = coroutine.resume(co, "tag")
        _, tag, returned = coroutine.resume(co)
    )");
    EXPECT_TRUE(Eval<bool>("rawequal(yielded, Current())"));
    EXPECT_EQ(Eval<std::string>("tag"), "tag");
    EXPECT_TRUE(Eval<bool>("rawequal(returned, Current())"));
}

TEST_F(ObjectLifetimeTest, DestroyedObjectsRaiseNamingClassAndMember) {
    // Gives Button two overloads of Press, so the cases below also cover a call that has to choose
    // between overloads.
    Bind<Button>(vm, "Button")
        .Method("Press", [](Button& self) { self.Click(); })
        .Method("Press", [](Button& self, int times) { self.clicks += times; });
    // The handle must be taken before Replace; afterwards Current() refers to the new object.
    Run("old = Current()");
    Replace("second");
    // The messages name Button even though Current() returns a Ref to Widget and Widget.Show is
    // the base's function. For unknown members, too, the error is about the destroyed object and
    // not about the missing name.
    const struct {
        const char* code;
        const char* message;
    } cases[] = {
        {"old:Click()", "attempt to call 'Click' on a destroyed Button"},
        {"old:Show()", "attempt to call 'Show' on a destroyed Button"},
        {"old:Press(2)", "attempt to call 'Press' on a destroyed Button"},  // overloaded
        {"return old.width", "attempt to read 'width' of a destroyed Button"},
        {"return old.size", "attempt to read 'size' of a destroyed Button"},
        {"return old.unknown", "attempt to read 'unknown' of a destroyed Button"},
        {"old.width = 3", "attempt to write 'width' of a destroyed Button"},
        {"old.unknown = 3", "attempt to write 'unknown' of a destroyed Button"},
        {"Widget.Show(old)", "attempt to call 'Show' on a destroyed Button"},
        {"Widgets.ClickButton(old)", "bad argument #1 to 'Widgets.ClickButton' (destroyed Button)"},
        {"Widgets.WidthOf(old)", "bad argument #1 to 'Widgets.WidthOf' (destroyed Button)"},
    };
    for (const auto& c : cases) EXPECT_THAT(ErrorOf(c.code), HasSubstr(c.message)) << c.code;
    EXPECT_EQ(Eval<std::string>("tostring(old)"), "Button: destroyed");
    EXPECT_FALSE(Eval<bool>("IsAlive(old)"));
    EXPECT_TRUE(Eval<bool>("IsNull(old)"));
    EXPECT_TRUE(Eval<bool>("IsAlive(Current()) and not IsNull(Current())"));
    EXPECT_FALSE(Eval<bool>("IsAlive(nil)"));
    // Values that are not engine objects count as alive; of the values tried here, only nil and a
    // destroyed object do not.
    EXPECT_TRUE(Eval<bool>("IsAlive(0) and IsAlive({})"));
    EXPECT_FALSE(Eval<bool>("Widgets.Alive(old)"));  // a Ref parameter arrives empty
    EXPECT_FALSE(Eval<bool>("rawequal(old, Current())"));
}

TEST_F(ObjectLifetimeTest, AbsentObjectsAreNil) {
    current.reset();
    EXPECT_TRUE(Eval<bool>("Current() == nil"));
    EXPECT_TRUE(Eval<bool>("Nothing() == nil"));
    EXPECT_EQ(Eval<Widget*>("nil"), nullptr);
}

TEST_F(ObjectLifetimeTest, ManyDeathsAndRebirthsStaySafe) {
    // Freed objects may hand their memory to new ones; handles must tell.
    Run("handles = {}");
    // Each round stores a handle to the current object and then destroys that object, so the 50
    // handles cover "first" to "object48" and "object49" is left alive. Collecting in every tenth
    // round mixes garbage collection with the reuse of memory.
    for (int i = 0; i < 50; ++i) {
        Run("handles[#handles + 1] = Current()");
        Replace("object" + std::to_string(i));
        if (i % 10 == 0) vm.CollectGarbage();
    }
    // The second loop reads through each stale handle under pcall, so the errors are swallowed and
    // the point is that the reads do not crash.
    Run(R"(
        dead = 0
        for _, h in ipairs(handles) do if not IsAlive(h) then dead = dead + 1 end end
        for _, h in ipairs(handles) do pcall(function() return h.width end) end
    )");
    EXPECT_EQ(Eval<int>("dead"), 50);
    EXPECT_EQ(Eval<std::string>("Current().name"), "object49");
}

TEST_F(ObjectLifetimeTest, ObjectsMadeByScriptsAreOwnedByLua) {
    // The counter is static and shared with other tests, so it starts from zero here.
    Widget::destroyed = 0;
    Ref<Widget> made;
    BindFunction(vm, "Keep", [&](Ref<Widget> widget) { made = widget; });
    // w is local to the chunk, so nothing in Lua refers to the widget once Run returns. The Ref in
    // made observes it without keeping it alive.
    Run("local w = Widget.New('made') Keep(w) name = w.name");
    EXPECT_EQ(Eval<std::string>("name"), "made");
    ASSERT_TRUE(made);
    vm.CollectGarbage();
    EXPECT_FALSE(made);  // collected: deleted with its userdata
    EXPECT_EQ(Widget::destroyed, 1);

    // A global this time, so the widget is still reachable and only closing the machine can delete
    // it.
    Run("survivor = Widget.New('survivor') Keep(survivor)");
    vm.Dispose();  // closing the machine deletes what it still owns
    EXPECT_FALSE(made);
    EXPECT_EQ(Widget::destroyed, 2);
}

}  // namespace
}  // namespace engine::lua::test
