/*
 * Binds the scene classes, then the platform classes, into one machine.
 */
#include "engine/lua/bindings/EngineClasses.h"

namespace engine::lua {

void BindEngineClasses(LuaState& vm) {
    BindSceneClasses(vm);
    BindPlatformClasses(vm);
}

}  // namespace engine::lua
