/*
 * Tests how values cross between C++ and Lua in both directions: numbers, booleans, byte strings,
 * lists, maps, opaque arrays, callbacks and references. Most tests bind small native functions,
 * call them from script text and read the results with Eval, which converts back to C++. A bad
 * argument in a script call becomes a Lua error naming the position, while a bad result in Eval
 * throws ConversionError in C++. Several bound lambdas capture locals of the test by reference, so
 * they must not be called after the test body has returned.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "tests/engine/lua/LuaTestSupport.h"
#include "tests/engine/lua/TestClasses.h"

namespace engine::lua::test {
namespace {

using ::testing::HasSubstr;

using ConversionTest = LuaTest;

TEST_F(ConversionTest, ArgumentErrorsNamePositionAndExpectedType) {
    BindWidgets(vm);
    Widget widget("w");
    SetGlobal(vm, "widget", &widget);
    // The body is empty because just the argument checks matter. The five types differ, so a
    // single function covers range, representation and type errors.
    BindFunction(vm, "Take", [](int, std::uint8_t, bool, std::string, double) {});
    const struct {
        const char* call;
        const char* message;
    } cases[] = {
        {"Take(1.5, 1, true, 's', 1)",
         "bad argument #1 to 'Take' (number 1.5 has no integer representation)"},
        {"Take('one', 1, true, 's', 1)",
         "bad argument #1 to 'Take' (integer expected, got string)"},
        {"Take(1, 256, true, 's', 1)", "bad argument #2 to 'Take' (integer 256 out of range)"},
        {"Take(1, -1, true, 's', 1)", "bad argument #2 to 'Take' (integer -1 out of range)"},
        {"Take(1, 1, 0, 's', 1)", "bad argument #3 to 'Take' (boolean expected, got number)"},
        {"Take(1, 1, true, {}, 1)", "bad argument #4 to 'Take' (string expected, got table)"},
        {"Take(1, 1, true, 's')", "bad argument #5 to 'Take' (number expected, got no value)"},
        {"widget:Resize('x', 1)",
         "bad argument #1 to 'Widget.Resize' (integer expected, got string)"},
        {"widget:Resize(1, widget)",
         "bad argument #2 to 'Widget.Resize' (number expected, got Widget)"},
    };
    // The call text is printed on failure to tell the cases apart.
    for (const auto& c : cases) EXPECT_THAT(ErrorOf(c.call), HasSubstr(c.message)) << c.call;
    // Two newlines put the call on the third line of the chunk, which the message has to report.
    // The missing later arguments go unmentioned, as checking stops at the first bad one.
    EXPECT_THAT(ErrorOf("\n\nTake(1.5)"), testing::StartsWith("test:3: bad argument #1"));
}

TEST_F(ConversionTest, NumbersAndBooleansConvertBothWays) {
    BindFunction(vm, "Echo64", [](std::int64_t v) { return v; });
    BindFunction(vm, "Half", [](float v) { return v / 2; });
    BindFunction(vm, "Not", [](bool v) { return !v; });
    // The power operator yields a float in Lua; it is accepted because 2^53 is a whole number that
    // fits.
    EXPECT_EQ(Eval<std::int64_t>("Echo64(2^53)"), std::int64_t{1} << 53);
    EXPECT_EQ(Eval<std::int64_t>("Echo64(-7)"), -7);
    EXPECT_EQ(Eval<int>("Echo64('12')"), 12);  // numeric strings pass, as in Lua
    EXPECT_EQ(Eval<int>("Echo64('0')"), 0);    // 0 takes another path than other numbers
    EXPECT_EQ(Eval<int>("Echo64('-0')"), 0);
    EXPECT_FLOAT_EQ(Eval<float>("Half('0')"), 0.0f);
    EXPECT_THAT(ErrorOf("Echo64('')"), HasSubstr("integer expected, got string"));
    EXPECT_THAT(ErrorOf("Half(nil)"), HasSubstr("number expected, got nil"));
    EXPECT_FLOAT_EQ(Eval<float>("Half(3)"), 1.5f);
    EXPECT_TRUE(Eval<bool>("Not(false)"));
    EXPECT_TRUE(Eval<bool>("Not(nil)"));  // nil and a missing argument read as false
    EXPECT_TRUE(Eval<bool>("Not()"));
    // Here the script is fine and the conversion of its result fails, so the error is a C++
    // exception and not a Lua one.
    EXPECT_THROW(Eval<int>("1.25"), ConversionError);
    EXPECT_THROW(Eval<int>("'text'"), ConversionError);
    // An optional makes nil a valid result; a plain int has no value to stand for it.
    EXPECT_EQ(Eval<std::optional<int>>("nil"), std::nullopt);
    EXPECT_EQ(Eval<std::optional<int>>("4"), 4);
}

TEST_F(ConversionTest, ByteStringsKeepEveryByte) {
    // The explicit length is needed, because the constructor for C strings would stop at the first
    // zero byte and leave the string empty.
    const std::string bytes("\0\x01\xff\0tail\0", 9);
    std::vector<std::uint8_t> seen;
    BindFunction(vm, "Store", [&](std::vector<std::uint8_t> data) { seen = std::move(data); });
    BindFunction(vm, "Bytes", [&] { return std::vector<std::byte>(9, std::byte{0}); });
    BindFunction(vm, "ViewSize", [](std::span<const std::uint8_t> view) { return view.size(); });
    // Echo returns two values, and the calls below take just the first. Storing the input on the
    // way lets the test check the bytes in both directions.
    Run("function Echo(s) Store(s) return s, #s end");
    LuaFunction echo = vm.GetFunction("Echo");
    EXPECT_EQ(echo.Call<std::string>(bytes), bytes);
    EXPECT_EQ(std::string(seen.begin(), seen.end()), bytes);
    EXPECT_EQ(
        echo.Call<std::vector<std::uint8_t>>(std::vector<std::uint8_t>(bytes.begin(), bytes.end()))
            .size(),
        9u);
    EXPECT_EQ(Eval<int>("#Bytes()"), 9);
    // The doubled backslash leaves the escape to Lua, so the zero byte is created inside the
    // script: a, zero, b makes 3.
    EXPECT_EQ(Eval<int>("ViewSize('a\\0b')"), 3);
    EXPECT_EQ(Eval<std::string>("('x\\0y'):byte(2)"), "0");
}

TEST_F(ConversionTest, StringListsAndMapsAreTables) {
    BindFunction(vm, "Join", [](const std::vector<std::string>& parts) {
        std::string out;
        for (const auto& p : parts) out += p + ";";
        return out;
    });
    BindFunction(vm, "Split", [] { return std::vector<std::string>{"a", "b", "c"}; });
    // Lua does not define the order in which a table is walked, but std::map sorts its keys, so
    // the joined text is predictable.
    BindFunction(vm, "Keys", [](const std::map<std::string, int>& m) {
        std::string out;
        for (const auto& [k, v] : m) out += k + "=" + std::to_string(v) + ";";
        return out;
    });
    BindFunction(vm, "Headers", [] {
        return std::unordered_map<std::string, std::string>{{"k", "v"}};
    });
    // The number 1 is accepted as a string element, as Lua itself converts numbers to strings.
    EXPECT_EQ(Eval<std::string>("Join({'x', 'y', 1})"), "x;y;1;");
    EXPECT_EQ(Eval<std::string>("table.concat(Split(), ',')"), "a,b,c");
    EXPECT_EQ(Eval<std::string>("Keys({b = 2, a = 1})"), "a=1;b=2;");
    EXPECT_EQ(Eval<std::string>("Headers().k"), "v");
    // Elements of a list are counted from 1 in the message, as in the script.
    EXPECT_THAT(ErrorOf("Join({'x', {}})"),
                HasSubstr("bad argument #1 to 'Join' (element 2: string expected, got table)"));
    EXPECT_THAT(ErrorOf("Keys({b = 'x'})"),
                HasSubstr("(element 'b': integer expected, got string)"));
    // A list has integer keys, so it cannot fill a map keyed by strings.
    EXPECT_THAT(ErrorOf("Keys({1})"), HasSubstr("(table with a non-string key)"));
    EXPECT_EQ(Eval<std::vector<std::string>>("{'p', 'q'}"), (std::vector<std::string>{"p", "q"}));
}

// Vectors of other element types stay native objects in Lua. They are indexed from 0 and offer
// Length, unlike the tables made from string lists.
TEST_F(ConversionTest, OtherVectorsAreOpaqueZeroBasedArrays) {
    BindWidgets(vm);
    Widget first("first"), second("second");
    BindFunction(vm, "Numbers", [] { return std::vector<int>{10, 20, 30}; });
    // Held by a unique_ptr so that the test can destroy it while a Lua array still refers to it.
    auto doomed = std::make_unique<Button>("doomed");
    BindFunction(vm, "Children", [&] { return std::vector<Widget*>{&first, &second}; });
    BindFunction(vm, "Doomed", [&] { return std::vector<Widget*>{&first, doomed.get()}; });
    BindFunction(vm, "CountLive", [](const std::vector<Widget*>& widgets) {
        return std::count_if(widgets.begin(), widgets.end(), [](Widget* w) { return w; });
    });
    BindFunction(vm, "Sum", [](const std::vector<int>& v) {
        int sum = 0;
        for (int x : v) sum += x;
        return sum;
    });
    // After a[1] = 5 the array holds 10, 5, 30, which sums to 45. Sum also takes a plain table, so
    // scripts need no native array to call it.
    Run(R"(
        local a = Numbers()
        length, firstItem, lastItem, hash = a.Length, a[0], a[a.Length - 1], #a
        a[1] = 5
        sumArray, sumTable = Sum(a), Sum({1, 2, 3})
        local kids = Children()
        kidName = kids[1].name
        description = tostring(a)
        doomed = Doomed()
    )");
    doomed.reset();  // the array outlives an object it holds
    // The array keeps its length, but the slot of the destroyed object now reads as dead and equal
    // to nil, while its neighbour is unaffected.
    EXPECT_FALSE(Eval<bool>("IsAlive(doomed[1])"));
    EXPECT_TRUE(Eval<bool>("doomed[1] == nil and IsAlive(doomed[0])"));
    EXPECT_EQ(Eval<int>("CountLive(doomed)"), 1);  // back to native: a null pointer
    EXPECT_EQ(Eval<int>("length"), 3);
    EXPECT_EQ(Eval<int>("firstItem"), 10);
    EXPECT_EQ(Eval<int>("lastItem"), 30);
    EXPECT_EQ(Eval<int>("hash"), 3);
    EXPECT_EQ(Eval<int>("sumArray"), 45);
    EXPECT_EQ(Eval<int>("sumTable"), 6);
    EXPECT_EQ(Eval<std::string>("kidName"), "second");
    EXPECT_EQ(Eval<std::string>("description"), "native array (3)");
    // With Length 3 the last valid index is 2. Reading past the end is an error, not nil as with a
    // Lua table.
    EXPECT_THAT(ErrorOf("local a = Numbers() return a[3]"),
                HasSubstr("native array index 3 out of range (Length 3)"));
    EXPECT_THAT(ErrorOf("local a = Numbers() a[0] = 'x'"),
                HasSubstr("native array: integer expected, got string"));
    // An unknown name, unlike a bad index, reads as nil.
    EXPECT_TRUE(Eval<bool>("Numbers().Other == nil"));
}

TEST_F(ConversionTest, LuaFunctionsFillNativeCallbacks) {
    // Declared outside the bound lambda so that the callback stays callable after the script that
    // supplied it has finished.
    std::function<int(int, const std::string&)> stored;
    BindFunction(vm, "OnEvent", [&](std::function<int(int, const std::string&)> callback) {
        stored = std::move(callback);
    });
    Run("OnEvent(function(code, text) return code + #text end)");
    ASSERT_TRUE(stored);
    // The code 2 plus the length of abc, 3, gives 5.
    EXPECT_EQ(stored(2, "abc"), 5);
    Run("OnEvent(nil)");
    // Passing nil clears the callback, leaving an empty std::function that must be tested before
    // it is called.
    EXPECT_FALSE(stored);
    Run("OnEvent(function() error('inside the callback') end)");
    // An error raised inside the Lua function comes out of the native call as an exception.
    EXPECT_THROW(stored(1, ""), LuaError);
    // The stored callback still refers to a Lua function when the machine is closed; afterwards a
    // call returns the default value of its result type, 0 for int.
    vm.Dispose();
    EXPECT_EQ(stored(1, "x"), 0);  // inert once the machine is gone
}

TEST_F(ConversionTest, NativeCallbacksBecomeLuaFunctions) {
    int total = 0;
    BindFunction(vm, "MakeAdder", [&](int step) {
        // The step is captured by value, because the parameter is gone once MakeAdder returns;
        // total is a reference to the test's own variable.
        return std::function<int(int)>([&total, step](int x) { return total += x * step; });
    });
    Run("local add = MakeAdder(10) add(1) result = add(2)");
    // 1 * 10 and then 2 * 10 accumulate to 30, which shows that both calls reached the same native
    // state.
    EXPECT_EQ(total, 30);
    EXPECT_EQ(Eval<int>("result"), 30);
    // The function has no registered name, so errors use a general one in its place.
    EXPECT_THAT(ErrorOf("MakeAdder(1)('x')"), HasSubstr("bad argument #1 to 'native callback'"));
    // Collects the functions the scripts dropped, so that their native callbacks are released
    // before the test ends.
    vm.CollectGarbage();
}

TEST_F(ConversionTest, ReferencesAndRawStateAsParameters) {
    BindFunction(vm, "Keep", [](LuaTable table, LuaFunction function, LuaValue any) {
        // 1 from the table, 10 from the function and 100 from the plain value make 111.
        return table.Get<int>("n") + function.Call<int>() + any.As<int>();
    });
    BindFunction(vm, "Depth", [](lua_State* L, int extra) { return lua_gettop(L) + extra; });
    EXPECT_EQ(Eval<int>("Keep({n = 1}, function() return 10 end, 100)"), 111);
    // The state parameter uses up no Lua argument, so 5 goes to extra; the stack holds one value,
    // and 1 + 5 = 6.
    EXPECT_EQ(Eval<int>("Depth(5)"), 6);
    EXPECT_THAT(ErrorOf("Keep(1, nil, nil)"), HasSubstr("(table expected, got number)"));
}

}  // namespace
}  // namespace engine::lua::test
