/*
 * Covers the math types as Lua values: construction, operators, fields, copying, and passing them
 * to and from native functions. Most checks evaluate a Lua expression and compare either its
 * printed form or the converted C++ value. Exact comparison is used where the arithmetic is exact,
 * and a tolerance where rounding can creep in.
 */
#include <gmock/gmock.h>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tests/engine/lua/LuaTestSupport.h"

namespace engine::lua::test {
namespace {

using ::testing::HasSubstr;

using ValueTypesTest = LuaTest;

TEST_F(ValueTypesTest, VectorsHaveFieldsAndArithmetic) {
    // Expected texts pin down the printed format along with the result. Vector3.New(3, 4) leaves z
    // at 0 and has length 5, so normalizing it gives 0.6, 0.8, 0. Scaling a color scales its alpha
    // as well: red times 0.5 ends with alpha 0.5.
    const struct {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"Vector3.New(1, 2, 3) + Vector3.New(1, 1, 1)", "Vector3(2, 3, 4)"},
        {"Vector3.New(1, 2, 3) - Vector3.one", "Vector3(0, 1, 2)"},
        {"Vector3.New(1, 2, 3) * 2", "Vector3(2, 4, 6)"},
        {"2 * Vector3.New(1, 2, 3)", "Vector3(2, 4, 6)"},
        {"Vector3.New(2, 4, 6) / 2", "Vector3(1, 2, 3)"},
        {"-Vector3.New(1, 2, 3)", "Vector3(-1, -2, -3)"},
        {"Vector3.Cross(Vector3.right, Vector3.up)", "Vector3(0, 0, 1)"},
        {"Vector3.New(3, 4).normalized", "Vector3(0.6, 0.8, 0)"},
        {"Vector2.New(1, 2) * Vector2.New(3, 4)", "Vector2(3, 8)"},
        {"Vector4.New(1, 2, 3, 4) + Vector4.one", "Vector4(2, 3, 4, 5)"},
        {"Quaternion.identity * Vector3.New(1, 2, 3)", "Vector3(1, 2, 3)"},
        {"Quaternion.identity", "Quaternion(0, 0, 0, 1)"},
        {"Color.New(1, 0.5, 0) * Color.New(0.5, 1, 1, 0.5)", "Color(0.5, 0.5, 0, 0.5)"},
        {"Color.red * 0.5", "Color(0.5, 0, 0, 0.5)"},
    };
    // Streaming the expression names the failing row, which the loop would otherwise leave
    // unknown.
    for (const auto& c : cases)
        EXPECT_EQ(Eval<std::string>(std::string("tostring(") + c.expression + ")"), c.expected)
            << c.expression;
    // The operands are two separate userdata, so equality has to come from comparing components
    // and not from identity. The next check differs in z alone.
    EXPECT_TRUE(Eval<bool>("Vector3.New(1, 2, 3) == Vector3.New(1, 2, 3)"));
    EXPECT_FALSE(Eval<bool>("Vector3.New(1, 2, 3) == Vector3.New(1, 2, 4)"));
    EXPECT_FLOAT_EQ(Eval<float>("Vector3.New(3, 4, 0).magnitude"), 5.0f);
    EXPECT_FLOAT_EQ(Eval<float>("Vector3.Dot(Vector3.New(1, 2, 3), Vector3.one)"), 6.0f);
    EXPECT_FLOAT_EQ(Eval<float>("Color.New(0.1, 0.2, 0.3, 0.4).a"), 0.4f);
    EXPECT_FLOAT_EQ(Eval<float>("Vector4.New(1, 2, 3, 4).w"), 4.0f);
    // A quarter turn about y carries forward onto the x axis; the result is compared with a
    // tolerance because the rotation goes through rounded sines and cosines.
    EXPECT_NEAR(Eval<float>("(Quaternion.Euler(0, 90, 0) * Vector3.forward).x"), 1.0f, 1e-6);
}

TEST_F(ValueTypesTest, ValuesAreCopiesAndConstantsFresh) {
    // Were Vector3.zero one shared object, writing v.x would change the constant for every later
    // reader, and zeroX would be 5. Plain Lua assignment, by contrast, copies the reference and
    // not the vector, so the write through b shows in a.
    Run(R"(
        local v = Vector3.zero
        v.x = 5
        zeroX = Vector3.zero.x
        local a = Vector3.New(1, 1, 1)
        local b = a
        b.y = 9          -- same userdata: a and b are one value
        aY = a.y
        local n = Vector3.New(3, 0, 0)
        n:Normalize()
        normalizedX = n.x
    )");
    EXPECT_EQ(Eval<float>("zeroX"), 0.0f);
    EXPECT_EQ(Eval<float>("aY"), 9.0f);
    EXPECT_EQ(Eval<float>("normalizedX"), 1.0f);
}

TEST_F(ValueTypesTest, ValuesCrossTheBoundaryBothWays) {
    // The two parameters cover passing by const reference and by value. Widening by gives it a z
    // of 0, so (1, 2, 3) plus (1, 1, 0) is (2, 3, 3).
    BindFunction(vm, "Offset", [](const Vector3& v, Vector2 by) { return v + Vector3(by); });
    BindFunction(vm, "Tint", [](Color c) { return c.grayscale(); });
    EXPECT_EQ(Eval<Vector3>("Offset(Vector3.New(1, 2, 3), Vector2.New(1, 1))"), Vector3(2, 3, 3));
    EXPECT_NEAR(Eval<float>("Tint(Color.white)"), 1.0f, 1e-6);
    EXPECT_EQ(Eval<Quaternion>("Quaternion.New(1, 2, 3, 4)"), Quaternion(1, 2, 3, 4));
    // The chunk returns its arguments untouched, so any difference in the result would come from
    // the conversions into and out of Lua.
    LuaFunction identity = vm.Load("return ...", "pass");
    EXPECT_EQ(identity.Call<Vector4>(Vector4(1, 2, 3, 4)), Vector4(1, 2, 3, 4));
    EXPECT_EQ(identity.Call<Color>(Color::cyan), Color::cyan);
    // No implicit widening happens at the boundary: a Vector2 is refused where a Vector3 is
    // declared, although C++ code can convert one explicitly.
    EXPECT_THAT(ErrorOf("Offset(Vector2.New(1, 1), Vector2.zero)"),
                HasSubstr("bad argument #1 to 'Offset' (Vector3 expected, got Vector2)"));
    EXPECT_THAT(ErrorOf("local v = Vector3.New(1, 2, 3) v.x = 'x'"),
                HasSubstr("bad value for 'Vector3.x' (number expected, got string)"));
    // For an operator the operands count as arguments, so the number on the right is argument 2.
    EXPECT_THAT(ErrorOf("local v = Vector3.New(1, 2, 3) + 1"),
                HasSubstr("bad argument #2 to 'Vector3.__add' (Vector3 expected, got number)"));
}

}  // namespace
}  // namespace engine::lua::test
