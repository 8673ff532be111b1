#include "engine/lua/Bind.h"

namespace engine::lua {

void RegisterValueTypes(LuaState& vm);

// Classes every machine has. Object is the fallback for objects of classes
// nobody registered; engine bindings add to it.
void RegisterCoreTypes(LuaState& vm) {
    Bind<Object>(vm, "Object")
        .Property("name", &Object::name,
                  [](Object& self, std::string name) { self.SetName(std::move(name)); })
        .Method("GetInstanceID", &Object::GetInstanceID);
    RegisterValueTypes(vm);
}

}  // namespace engine::lua
