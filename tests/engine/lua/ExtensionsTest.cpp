/*
 * Opens the extension modules on a fresh machine and checks that scripts can require and use them.
 * One snippet stores a result per module in globals, which the test then reads back. A second test
 * compares the two JSON modules, which differ in how they report bad input.
 */
#include "engine/lua/Extensions.h"

#include "tests/engine/lua/LuaTestSupport.h"

namespace engine::lua::test {
namespace {

class ExtensionsTest : public LuaTest {
  protected:
    ExtensionsTest() { OpenExtensions(vm); }
};

TEST_F(ExtensionsTest, EachModuleIsRequiredAndUsed) {
    Run(R"(
        local lpeg = require("lpeg")
        digits = lpeg.match(lpeg.C(lpeg.R("09")^1), "2024-03")
        masked = require("bit").band(0xF0F0, 0x0FF0)
        now = require("socket.core").gettime()
        local cjson = require("cjson")
        encoded = cjson.encode({ n = 3 })
        decoded = cjson.decode('{"list":[1,2,3]}').list[3]
        bad = require("cjson.safe").decode("{not json")
        pbLoad = type(require("pb").load)
    )");
    // The pattern takes one or more digits and stops at the dash, so "2024-03" gives "2024".
    EXPECT_EQ(Eval<std::string>("digits"), "2024");
    EXPECT_EQ(Eval<int>("masked"), 0x00F0);
    EXPECT_GT(Eval<double>("now"), 1.0e9);
    EXPECT_EQ(Eval<std::string>("encoded"), R"({"n":3})");
    EXPECT_EQ(Eval<int>("decoded"), 3);
    // The safe variant returns nil for malformed text, where the plain module raises.
    EXPECT_TRUE(Eval<bool>("bad == nil"));
    EXPECT_EQ(Eval<std::string>("pbLoad"), "function");
}

TEST_F(ExtensionsTest, TheRaisingJsonModuleStillRaises) {
    EXPECT_NE(ErrorOf(R"(require("cjson").decode("{not json"))").find("Expected"),
              std::string::npos);
    // Two modules, not one table under two names.
    EXPECT_TRUE(Eval<bool>(R"(require("cjson") ~= require("cjson.safe"))"));
}

}  // namespace
}  // namespace engine::lua::test
