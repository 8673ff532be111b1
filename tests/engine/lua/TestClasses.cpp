/*
 * Exposes the test hierarchy to Lua, using the different kinds of member a binding can have, and
 * adds free functions that take the same classes by reference, by pointer and by Ref. Widget is
 * bound first, and Button and Label then name it as their base.
 */
#include "tests/engine/lua/TestClasses.h"

namespace engine::lua::test {

void BindWidgets(LuaState& vm) {
    // Lua reaches width directly, through the accessor pair behind size, and through Resize, which
    // truncates: 5 scaled by 1.5 is 7.5 and is stored as 7. The properties summary and double have
    // a getter alone and are computed on each read.
    Bind<Widget>(vm, "Widget")
        .Constructor<std::string>()
        .Method("Show", &Widget::Show)
        .Method("Describe", &Widget::Describe)
        .Method("Resize", [](Widget& self, int width,
                             double scale) { self.width = static_cast<int>(width * scale); })
        .Field("width", &Widget::width)
        .Field("id", &Widget::id)
        .Field("align", &Widget::align)
        .Property("size", &Widget::Width, &Widget::SetWidth)
        .Property("summary", [](const Widget& self) { return self.Describe(); })
        .Static("created", &Widget::created)
        .Static("Version", &Widget::Version)
        .StaticProperty("double", [] { return Widget::created * 2; })
        .Constant("MaxWidth", 1000)
        .Enum<Align>("Align",
                     {{"Left", Align::Left}, {"Center", Align::Center}, {"Right", Align::Right}});
    Bind<Button>(vm, "Button")
        .Base<Widget>()
        .Method("Click", &Button::Click)
        .Field("clicks", &Button::clicks);
    Bind<Label>(vm, "Label").Base<Widget>().Field("text", &Label::text);

    BindFunction(vm, "Widgets.ClickButton", [](Button& button) { button.Click(); });
    // Taking a pointer lets the function accept a missing widget, which it answers with -1.
    BindFunction(vm, "Widgets.WidthOf",
                 [](const Widget* widget) { return widget ? widget->width : -1; });
    BindFunction(vm, "Widgets.Alive", [](Ref<Widget> widget) { return static_cast<bool>(widget); });
}

}  // namespace engine::lua::test
