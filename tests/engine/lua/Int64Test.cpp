/*
 * Passes Lua expressions through bound C++ functions taking Int64, to check which Lua values
 * convert and what comes back. Values go in through Eval and are compared as text, while refused
 * ones go through ErrorOf, which returns the raised message.
 */
#include "engine/lua/Int64.h"

#include <gmock/gmock.h>

#include <cstdint>

#include "tests/engine/lua/LuaTestSupport.h"

namespace engine::lua::test {
namespace {

using ::testing::HasSubstr;

using Int64Test = LuaTest;

TEST_F(Int64Test, BoxedIntegersAreExactOverTheWholeRange) {
    BindFunction(vm, "Echo", [](Int64 v) { return v; });
    // Formats the value in C++, so a wrong conversion on the way in shows apart from one in the
    // boxed return that Echo tests.
    BindFunction(vm, "Value", [](Int64 v) { return std::to_string(v.value); });
    const struct {
        const char* argument;
        std::int64_t value;
    } cases[] = {
        {"0x7fffffffffffffffLL", INT64_MAX},
        {"-0x7fffffffffffffffLL - 1", INT64_MIN},
        {"9007199254740993LL", 9007199254740993},  // 2^53 + 1: no plain number holds it
        {"0xffffffffffffffffULL", -1},             // a uint64_t box gives its bits
        {"42", 42},
        {"-2^63", INT64_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Eval<std::string>(std::string("Value(") + c.argument + ")"),
                  std::to_string(c.value))
            << c.argument;
        EXPECT_EQ(Eval<std::string>(std::string("tostring(Echo(") + c.argument + "))"),
                  std::to_string(c.value) + "LL")
            << c.argument;
    }
    EXPECT_EQ(Eval<std::string>("type(Echo(1))"), "cdata");
    // The 5LL operand makes LuaJIT compare as 64-bit integers, so this fails if Echo returned a
    // different number.
    EXPECT_EQ(Eval<bool>("Echo(5) == 5LL"), true);
}

TEST_F(Int64Test, NumbersOutsideTheRangeOrFractionalAndOtherTypesAreErrors) {
    BindFunction(vm, "Take", [](Int64) {});
    EXPECT_THAT(ErrorOf("Take(0.5)"), HasSubstr("no 64-bit integer representation"));
    // 2^63 is one past INT64_MAX, whereas -2^63 is exactly INT64_MIN and converts.
    EXPECT_THAT(ErrorOf("Take(2^63)"), HasSubstr("no 64-bit integer representation"));
    EXPECT_THAT(ErrorOf("Take('1')"), HasSubstr("64-bit integer expected, got string"));
    EXPECT_THAT(ErrorOf("Take(require('ffi').new('double', 1))"),
                HasSubstr("64-bit integer expected"));
}

}  // namespace
}  // namespace engine::lua::test
