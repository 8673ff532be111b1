#include "engine/lua/Bind.h"

namespace engine::lua {

// Every machine has the root class: objects of classes nobody bound reach
// scripts as it, and every object class derives from it. Its members are
// described with the core classes.
void RegisterCoreTypes(LuaState& vm) {
    Bind<Object>(vm, "Object");
}

}  // namespace engine::lua
