#pragma once

#include <vector>

#include "engine/lua/StackClass.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace engine::lua {

// Components of an object named by a script's class table: of the class
// itself or of a registered class derived from it.
Component* FindComponent(lua_State* L, const SceneObject& object, const Type& type);
std::vector<Component*> FindComponents(lua_State* L, const SceneObject& object, const Type& type);
// The first matching component of the object or its descendants, skipping
// inactive objects unless includeInactive (as SceneObject::GetComponentInChildren).
Component* FindComponentInChildren(lua_State* L, const SceneObject& object, const Type& type,
                                   bool includeInactive);
// A new component of the type registry's type with the class's name; none
// when the registry has no such type.
Component* AddComponentOfType(SceneObject& object, std::string_view typeName);

}  // namespace engine::lua
