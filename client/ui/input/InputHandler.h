#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/lua/Lua.h"
#include "engine/ui/events/EventHandlers.h"

namespace client {

// Reports a click on its element to the script module luaName: its
// "OnEvent" function gets (DRAGCOMP_CLICK, the element's scene object).
class InputHandler : public engine::Behaviour, public engine::IPointerClickHandler {
  public:
    std::string_view TypeName() const override { return "InputHandler"; }

    std::string luaName;

    void OnPointerClick(engine::PointerEventData& data) override;

  protected:
    void OnStart() override;

  private:
    engine::lua::LuaFunction _onEvent;
};

}  // namespace client
