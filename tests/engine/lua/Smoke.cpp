/*
 * Binds one small class and drives it from Lua, covering a method, a field read and write,
 * tostring and a failing call.
 */
#include <gtest/gtest.h>

#include "engine/lua/Lua.h"

using namespace engine;
using namespace engine::lua;

namespace {
struct Net : Object {
    using Object::Object;
    int netStatus = 3;
    int sum = 0;
    void Send(int a) { sum += a; }
};
}

TEST(Smoke, Basics) {
    LuaState vm;
    Bind<Net>(vm, "Net").Method("Send", &Net::Send).Field("netStatus", &Net::netStatus);
    Net net("n");
    SetGlobal(vm, "net", &net);
    // The two sends add up to 5, and x takes the field's old value 3 before the script overwrites
    // it with 7.
    vm.DoString("net:Send(2) net:Send(3) x = net.netStatus net.netStatus = 7 s = tostring(net)", "smoke");
    EXPECT_EQ(net.sum, 5);
    EXPECT_EQ(net.netStatus, 7);
    EXPECT_EQ(vm.GetValue("x").As<int>(), 3);
    EXPECT_EQ(vm.GetValue("s").As<std::string>(), "Net: n (" + std::to_string(net.GetInstanceID()) + ")");
    try {
        // Send takes an int, and 1.5 has no exact integer value, so the call must raise.
        vm.DoString("net:Send(1.5)", "smoke");
        FAIL();
    } catch (const LuaError& e) {
        std::cout << e.what() << "\n";
    }
}
