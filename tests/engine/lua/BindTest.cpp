/*
 * Tests the layer that exposes C++ classes to Lua: members, inheritance, casts, overloads, enums,
 * nested classes, operators and the wording of errors. The fixture registers the widget classes in
 * the vm it inherits and publishes two native objects as globals. Tests then run script text and
 * check the outcome on either side, in the native objects' fields or through Eval. Engine objects
 * are shared with scripts by handle, so a script changes the native object itself, while value
 * classes such as Range are copied.
 */
#include <gmock/gmock.h>

#include "tests/engine/lua/LuaTestSupport.h"
#include "tests/engine/lua/TestClasses.h"

namespace engine::lua::test {
namespace {

using ::testing::HasSubstr;

class BindTest : public LuaTest {
  protected:
    // Classes are registered before the objects are pushed, since a handle takes its class from
    // what is registered by then. The width of 40 is the starting value that the first test
    // describes and then changes.
    BindTest() {
        BindWidgets(vm);
        widget.width = 40;
        SetGlobal(vm, "widget", &widget);
        SetGlobal(vm, "button", &button);
    }

    Widget widget{"panel"};
    Button button{"ok"};
};

TEST_F(BindTest, ScriptsReachEveryKindOfMember) {
    Widget::created = 3;
    // Statement order matters, because later reads see earlier writes. Resize(20, 1.5) makes the
    // width 30, adding 1 gives 31, and doubling size brings it to 62. Widget.created is read as 3
    // before being set to 5, so Widget.double then yields 10.
    Run(R"(
        widget:Show()
        widget:Show()
        description = widget:Describe()
        widget:Resize(20, 1.5)
        readWidth = widget.width
        widget.width = widget.width + 1
        id = widget.id
        widget.size = widget.size * 2
        summary = widget.summary
        version = Widget.Version()
        created = Widget.created
        Widget.created = 5
        double = Widget.double
        maxWidth = Widget.MaxWidth
        center = Widget.Align.Center
        widget.align = Widget.Align.Right
        Widget.Show(widget)  -- instance methods are reachable from the class table too
    )");
    // Two calls with a colon plus one through the class table.
    EXPECT_EQ(widget.shown, 3);
    EXPECT_EQ(Eval<std::string>("description"), "panel:40");
    EXPECT_EQ(Eval<int>("readWidth"), 30);
    EXPECT_EQ(widget.width, 62);
    EXPECT_EQ(Eval<int>("id"), 7);
    EXPECT_EQ(Eval<std::string>("summary"), "panel:62");
    EXPECT_EQ(Eval<std::string>("version"), "1.0");
    EXPECT_EQ(Eval<int>("created"), 3);
    EXPECT_EQ(Widget::created, 5);
    EXPECT_EQ(Eval<int>("double"), 10);
    EXPECT_EQ(Eval<int>("maxWidth"), 1000);
    EXPECT_EQ(Eval<int>("center"), 1);
    EXPECT_EQ(widget.align, Align::Right);
}

TEST_F(BindTest, DerivedInstancesHaveEveryBaseMember) {
    Run("button:Show() button:Click() button.width = 5 v = Button.Version() a = Button.Align.Left");
    EXPECT_EQ(button.shown, 1);
    EXPECT_EQ(button.clicks, 1);
    EXPECT_EQ(button.width, 5);
    EXPECT_EQ(Eval<std::string>("v"), "1.0");
    EXPECT_EQ(Eval<int>("a"), 0);
    // Constructors are not inherited: if Button.New fell back to Widget.New, it would build a
    // Widget under the wrong name.
    EXPECT_EQ(Eval<std::string>("type(Widget.New) .. ' ' .. type(Button.New)"), "function nil");
    EXPECT_EQ(Eval<std::string>("button.name"), "ok");  // from Object, the root of every handle
}

TEST_F(BindTest, ObjectsAreSeenAsTheirDynamicClass) {
    // The static type is Widget, but the handle is given the registered class of the actual
    // object, so Button members work through it. Pushing the same object twice also yields handles
    // that compare equal.
    Widget* asBase = &button;
    SetGlobal(vm, "asBase", asBase);
    Run("asBase:Click()");
    EXPECT_EQ(button.clicks, 1);
    EXPECT_EQ(Eval<bool>("asBase == button"), true);
}

TEST_F(BindTest, CastsUpAndDownAreChecked) {
    // Being unregistered, it is pushed as the static type given, here Widget, and still has to be
    // accepted where a Button is expected.
    FancyButton fancy("fancy");  // its own class is not registered
    Label label("label");
    SetGlobal(vm, "fancy", static_cast<Widget*>(&fancy));
    SetGlobal(vm, "label", static_cast<Widget*>(&label));
    Run("Widgets.ClickButton(button) Widgets.ClickButton(fancy) w = Widgets.WidthOf(button) n = "
        "Widgets.WidthOf(nil)");
    EXPECT_EQ(button.clicks, 1);
    EXPECT_EQ(fancy.clicks, 1);  // checked downcast from the Widget it was pushed as
    EXPECT_EQ(Eval<int>("w"), 10);
    // A nil argument arrives as a null pointer; it is not rejected as a type mismatch.
    EXPECT_EQ(Eval<int>("n"), -1);
    EXPECT_THAT(
        ErrorOf("Widgets.ClickButton(widget)"),
        HasSubstr("bad argument #1 to 'Widgets.ClickButton' (Button expected, got Widget)"));
    EXPECT_THAT(ErrorOf("Widgets.ClickButton(label)"), HasSubstr("(Button expected, got Label)"));
    EXPECT_THAT(ErrorOf("Button.Click(widget)"),
                HasSubstr("calling 'Button.Click' on bad self (Button expected, got Widget)"));
    // The dot call puts 42 in the place of self, which is checked apart from the numbered
    // arguments and has its own message.
    EXPECT_THAT(ErrorOf("widget.Show(42)"), HasSubstr("on bad self (Widget expected, got number)"));
}

// An object has one handle whose class can be refined but not widened again. The order of the
// pushes matters: Widget first, then Button, then Widget once more.
TEST_F(BindTest, AHandleMovesToAMoreDerivedClassItIsPushedAs) {
    FancyButton fancy("fancy");  // unregistered: first seen as the Widget it is pushed as
    SetGlobal(vm, "asWidget", static_cast<Widget*>(&fancy));
    EXPECT_EQ(Eval<std::string>("tostring(asWidget)"),
              "Widget: fancy (" + std::to_string(fancy.GetInstanceID()) + ")");
    SetGlobal(vm, "asButton", static_cast<Button*>(&fancy));
    SetGlobal(vm, "again", static_cast<Widget*>(&fancy));  // no way back down to Widget
    // The variable was set before the Button push, yet it gains Click because the handle itself
    // was changed in place.
    Run("asWidget:Click()");
    EXPECT_EQ(fancy.clicks, 1);
    // rawequal bypasses any __eq metamethod, so this proves that the three globals hold one and
    // the same Lua value.
    EXPECT_TRUE(Eval<bool>("rawequal(asWidget, asButton) and rawequal(asButton, again)"));
    EXPECT_THAT(Eval<std::string>("tostring(asWidget)"), testing::StartsWith("Button: fancy"));
    EXPECT_EQ(Eval<int>("asWidget.clicks"), 1);
}

// Each overload writes a distinct text into last, which shows which one was chosen.
struct Dispatcher : Object {
    std::string last;
};

TEST_F(BindTest, OverloadsAreChosenByCountAndLuaTypes) {
    // Registering a name again adds an overload and does not replace the earlier one. Candidates
    // differ in argument count, as with f() against f(int), or in Lua type, as with an integer
    // against a string.
    Bind<Dispatcher>(vm, "Dispatcher")
        .Method("Call", [](Dispatcher& d, std::string f) { d.last = f + "()"; })
        .Method("Call", [](Dispatcher& d, std::string f,
                           int a) { d.last = f + "(int " + std::to_string(a) + ")"; })
        .Method("Call", [](Dispatcher& d, std::string f,
                           std::string a) { d.last = f + "(string " + a + ")"; })
        .Method("Call",
                [](Dispatcher& d, std::string f, int a, std::string b) {
                    d.last = f + "(" + std::to_string(a) + ", " + b + ")";
                })
        .Method("Scale", [](Dispatcher& d, int) { d.last = "int"; })
        .Method("Scale", [](Dispatcher& d, double) { d.last = "double"; })
        .Static("Make", [] { return std::string("none"); })
        .Static("Make", [](int n) { return "n=" + std::to_string(n); });
    Dispatcher dispatcher;
    SetGlobal(vm, "d", &dispatcher);
    const struct {
        const char* call;
        const char* chosen;
    } cases[] = {{"d:Call('f')", "f()"},
                 {"d:Call('f', 1)", "f(int 1)"},
                 {"d:Call('f', 'x')", "f(string x)"},
                 {"d:Call('f', 2, 'y')", "f(2, y)"},
                 {"d:Scale(2)", "int"},
                 {"d:Scale(2.5)", "double"}};
    for (const auto& c : cases) {
        Run(c.call);
        EXPECT_EQ(dispatcher.last, c.chosen) << c.call;
    }
    EXPECT_EQ(Eval<std::string>("Dispatcher.Make()"), "none");
    EXPECT_EQ(Eval<std::string>("Dispatcher.Make(3)"), "n=3");
    // A boolean fits none of the Call signatures. The error lists the argument types given and
    // then the candidates, whose signatures include self as the first parameter.
    std::string error = ErrorOf("d:Call(true)");
    EXPECT_THAT(error, HasSubstr("Dispatcher.Call: no overload matches the arguments (boolean)"));
    EXPECT_THAT(error, HasSubstr("Dispatcher.Call(Dispatcher, string, integer)"));
}

TEST_F(BindTest, ToStringNamesClassAndObject) {
    EXPECT_EQ(Eval<std::string>("tostring(button)"),
              "Button: ok (" + std::to_string(button.GetInstanceID()) + ")");
    // A class table has its own text form, distinct from that of an instance.
    EXPECT_EQ(Eval<std::string>("tostring(Button)"), "class Button");
}

TEST_F(BindTest, ClassTablesPassWhereANativeTypeIsExpected) {
    // A parameter of type Type accepts a class table and receives the native type behind it.
    BindFunction(vm, "TypeName", [](Type type) { return std::string(type.name()); });
    BindFunction(vm, "IsWidgetType", [](Type type) { return type.Is<Widget>(); });
    EXPECT_EQ(Eval<std::string>("TypeName(Button)"), "Button");
    EXPECT_TRUE(Eval<bool>("IsWidgetType(Label)"));
    // The test runs from the given type up to its bases: Label is a Widget, but Object, being a
    // base of Widget, is not.
    EXPECT_FALSE(Eval<bool>("IsWidgetType(Object)"));
    EXPECT_THAT(ErrorOf("TypeName({})"), HasSubstr("(class expected, got table)"));
    // An instance does not stand in for its class, even though its class is known.
    EXPECT_THAT(ErrorOf("TypeName(button)"), HasSubstr("(class expected, got Button)"));
}

TEST_F(BindTest, UnknownAndReadOnlyMembers) {
    // Reading an unknown member gives nil, as with ordinary Lua tables, but writing one is an
    // error, so a misspelled assignment does not vanish silently.
    EXPECT_TRUE(Eval<bool>("widget.nothing == nil"));
    EXPECT_THAT(ErrorOf("widget.nothing = 1"), HasSubstr("Widget has no member 'nothing'"));
    EXPECT_THAT(ErrorOf("widget.id = 1"), HasSubstr("'id' of Widget is read-only"));
    EXPECT_THAT(ErrorOf("widget.summary = 'x'"), HasSubstr("'summary' of Widget is read-only"));
    EXPECT_THAT(ErrorOf("Widget.double = 1"), HasSubstr("'double' of Widget is read-only"));
    EXPECT_THAT(ErrorOf("widget.width = 'wide'"),
                HasSubstr("bad value for 'Widget.width' (integer expected, got string)"));
    // The strictness applies to instances; the class table itself takes new functions.
    Run("function Widget.Helper() return 'script helper' end");  // scripts may extend class tables
    EXPECT_EQ(Eval<std::string>("Widget.Helper()"), "script helper");
}

struct Outer : Object {
    struct Listen {
        int key = 3;
    };
    enum class Show { Fade = 2 };
};

// The dotted name places a class inside another class's table. Registration works in either role:
// a table made early for the nested class is kept when Outer is registered after it.
TEST_F(BindTest, NestedClassesLiveUnderTheirOuterClass) {
    // The nested one first: the outer class table takes over what it left.
    Bind<Outer::Listen>(vm, "Outer.Listen").Constructor<>().Field("key", &Outer::Listen::key);
    Bind<Outer>(vm, "Outer").Enum<Outer::Show>("ShowType", {{"Fade", Outer::Show::Fade}});
    // The default key 3 plus the enum value 2 gives 5.
    EXPECT_EQ(Eval<int>("Outer.Listen.New().key + Outer.ShowType.Fade"), 5);
    EXPECT_EQ(Eval<std::string>("tostring(Outer.Listen)"), "class Outer.Listen");
}

TEST_F(BindTest, RegistrationMistakesAreReported) {
    // A native type keeps the one name it was registered under.
    EXPECT_THROW(Bind<Widget>(vm, "OtherName"), std::logic_error);
    struct Orphan : Object {};
    struct Child : Orphan {};
    // A base has to be registered before a class can name it, and Orphan never was.
    EXPECT_THROW(Bind<Child>(vm, "Child").Base<Orphan>(), std::logic_error);
    // The binding looks up members through __index itself, so that metamethod cannot be replaced.
    EXPECT_THROW(Bind<Widget>(vm, "Widget").Meta("__index", [](Widget&) {}), std::logic_error);
    // Binding a type again under its own name reopens the class, and handles already pushed see
    // the new method.
    EXPECT_NO_THROW(Bind<Widget>(vm, "Widget").Method("Extra", [](Widget&) { return 1; }));
    EXPECT_EQ(Eval<int>("widget:Extra()"), 1);
}

// A class that is not an engine object travels by copy.
struct Range {
    int lo = 0;
    int hi = 0;
    std::string tag = "range";  // not trivially destructible: collected with __gc
    Range() = default;
    Range(int l, int h) : lo(l), hi(h) {}
    int Length() const { return hi - lo; }
};

// Constructors and operators overload like methods: New takes no arguments or two, and __add takes
// a Range or an integer on the right.
TEST_F(BindTest, ValueClassesAreCopiesWithOperators) {
    Bind<Range>(vm, "Range")
        .Constructor<>()
        .Constructor<int, int>()
        .Field("lo", &Range::lo)
        .Field("hi", &Range::hi)
        .Method("Length", &Range::Length)
        .Meta("__add",
              [](const Range& a, const Range& b) { return Range(a.lo + b.lo, a.hi + b.hi); })
        .Meta("__add", [](const Range& a, int n) { return Range(a.lo + n, a.hi + n); })
        .Meta("__eq", [](const Range& a, const Range& b) { return a.lo == b.lo && a.hi == b.hi; })
        .Meta("__tostring", [](const Range& r) {
            return "[" + std::to_string(r.lo) + ", " + std::to_string(r.hi) + ")";
        });
    Range native(1, 4);
    // Pushing a value copies it into Lua, which is why no pointer is passed here.
    SetGlobal(vm, "native", native);
    BindFunction(vm, "Span", [](const Range& r) { return r.Length(); });
    Run(R"(
        local a = Range.New(1, 3)
        local b = a + Range.New(10, 10) + 1
        sum = tostring(b)
        same = Range.New(2, 5) == Range.New(2, 5)
        length = b:Length()
        span = Span(b)
        native.lo = 0
        empty = tostring(Range.New())
    )");
    EXPECT_EQ(Eval<std::string>("sum"), "[12, 14)");
    EXPECT_TRUE(Eval<bool>("same"));
    EXPECT_EQ(Eval<int>("length"), 2);
    EXPECT_EQ(Eval<int>("span"), 2);
    EXPECT_EQ(native.lo, 1);  // the script changed its own copy
    // Reading the global back shows the script's write, which the native original did not receive.
    EXPECT_EQ(Eval<Range>("native").lo, 0);
    EXPECT_EQ(Eval<std::string>("empty"), "[0, 0)");
    EXPECT_THAT(ErrorOf("Span(widget)"), HasSubstr("(Range expected, got Widget)"));
    // Forces the dropped Range copies to be finalised now, within the test, so that their string
    // members are destroyed while the machine is still running.
    vm.CollectGarbage();
}

}  // namespace
}  // namespace engine::lua::test
