#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/lua/Reference.h"

namespace client {

// Tells the scripts when a UI element is shown or hidden, through
// "GameObjectDispatchEvent"(shown, controlID, object), while isDispatch is on.
class GameObjectActiveEvent : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "GameObjectActiveEvent"; }

    static constexpr const char* kDispatchFunction = "GameObjectDispatchEvent";

    int controlID = 0;
    static inline bool isDispatch = false;
    static inline engine::lua::LuaFunction disPatchFunc;

    // Forgets the class-wide state, which would otherwise outlive the start scene.
    static void Clear();

  protected:
    void OnEnable() override { Report(true); }
    void OnDisable() override { Report(false); }

  private:
    void Report(bool shown);
};

}  // namespace client
