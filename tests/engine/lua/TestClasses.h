#pragma once

#include <string>

#include "engine/lua/Lua.h"

namespace engine::lua::test {

enum class Align { Left = 0, Center = 1, Right = 2 };

// A small hierarchy: Widget <- Button, Widget <- Label; FancyButton is a
// Button subclass nobody registers.
struct Widget : Object {
    using Object::Object;
    ~Widget() override { ++destroyed; }

    int width = 10;
    const int id = 7;
    Align align = Align::Left;
    int shown = 0;

    void Show() { ++shown; }
    int Width() const { return width; }
    void SetWidth(int value) { width = value; }
    std::string Describe() const { return name() + ":" + std::to_string(width); }

    static inline int created = 0;
    static inline int destroyed = 0;
    static std::string Version() { return "1.0"; }
};

struct Button : Widget {
    using Widget::Widget;
    int clicks = 0;
    void Click() { ++clicks; }
};

struct Label : Widget {
    using Widget::Widget;
    std::string text;
};

struct FancyButton : Button {
    using Button::Button;
};

// Registers the hierarchy in `vm`, with a few free functions taking its types.
void BindWidgets(LuaState& vm);

}  // namespace engine::lua::test
