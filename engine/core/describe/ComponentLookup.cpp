/*
 * Finds and adds components on behalf of Lua scripts. A lookup walks an object's components in
 * order, skips those marked for destruction and tests the rest with IsOfType; the child search
 * repeats this down the tree. Adding goes by type name through the TypeRegistry instead, and the
 * object then owns the new component.
 */
#include "engine/core/describe/ComponentLookup.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/lua/detail/VmState.h"
#include "engine/platform/Console.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine::lua {

namespace {

// A component of a class nobody registered matches by its type name.
bool IsOfType(lua_State* L, const Component& component, const Type& type) {
    // The dynamic type of the component is looked up, so a registered derived class matches its
    // base here; the name comparison below accepts only the exact type.
    const detail::ClassInfo* cls = detail::VmState::From(L).Find(typeid(component));
    if (cls) return cls->IsA(type.info().tag());
    return component.TypeName() == type.name();
}

}  // namespace

Component* FindComponent(lua_State* L, const SceneObject& object, const Type& type) {
    for (const auto& component : object.components()) {
        if (!component->destroyRequested() && IsOfType(L, *component, type)) return component.get();
    }
    return nullptr;
}

std::vector<Component*> FindComponents(lua_State* L, const SceneObject& object, const Type& type) {
    std::vector<Component*> found;
    for (const auto& component : object.components()) {
        if (!component->destroyRequested() && IsOfType(L, *component, type))
            found.push_back(component.get());
    }
    return found;
}

Component* FindComponentInChildren(lua_State* L, const SceneObject& object, const Type& type,
                                   bool includeInactive) {
    // An inactive object ends the search for its whole subtree, but an object that is in no scene
    // is still searched.
    if (!includeInactive && !object.activeInHierarchy() && object.scene()) return nullptr;
    if (Component* found = FindComponent(L, object, type)) return found;
    // Depth first: a match deep under child 0 wins over one directly on child 1.
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const SceneObject* child = object.GetChild(i);
        if (!includeInactive && !child->activeSelf()) continue;
        if (Component* found = FindComponentInChildren(L, *child, type, includeInactive))
            return found;
    }
    return nullptr;
}

Component* AddComponentOfType(SceneObject& object, std::string_view typeName) {
    std::unique_ptr<Component> component = TypeRegistry::Create(typeName);
    if (!component) {
        Console::Warning("AddComponent: no component type named \"" + std::string(typeName) + "\"");
        return nullptr;
    }
    return object.AddComponent(std::move(component));
}

}  // namespace engine::lua
