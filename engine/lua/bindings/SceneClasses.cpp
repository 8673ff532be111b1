// Scene objects, their nodes and components as the scripts see them.
// Components are named by their class table (`obj:GetComponent(Boot)`) or by
// their type name (`obj:AddComponent("UIButton")`, through the type registry).

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/lua/Bind.h"
#include "engine/lua/bindings/ComponentTypes.h"
#include "engine/lua/bindings/EngineClasses.h"

namespace engine::lua {

namespace {

// Serves the string form of GetComponent. The name must match exactly and bases are not
// considered: "Behaviour" does not find a component reporting a derived type's name, whereas the
// class table form can. The first match in component order wins, and none gives null.
Component* FindComponentNamed(const SceneObject& object, const std::string& typeName) {
    for (const auto& component : object.components()) {
        // Skips components awaiting destruction, in step with FindComponent, so both forms of
        // GetComponent agree on what still counts.
        if (!component->destroyRequested() && component->TypeName() == typeName)
            return component.get();
    }
    return nullptr;
}

void BindObject(LuaState& vm) {
    // The lambdas take the object alone, so any further parameter of the C++ functions keeps its
    // default. DestroyImmediate hands its result back to the script, Destroy returns nothing.
    // TypeName is copied into a string before it goes to Lua.
    Bind<Object>(vm, "Object")
        .Static("Destroy", [](Object* object) { Object::Destroy(object); })
        .Static("DestroyImmediate", [](Object* object) { return Object::DestroyImmediate(object); })
        .Method("TypeName", [](Object& self) { return std::string(self.TypeName()); });
}

// Repeated names in this chain are overloads, chosen by the arguments a script passes.
void BindSceneObject(LuaState& vm) {
    // GetComponent and AddComponent accept a class table or a type name, while GetComponents and
    // GetComponentInChildren accept only a class table. A leading lua_State* parameter is not a
    // script argument; it lets the search reach the class records. SetParent is bound twice
    // because a member function pointer carries no default arguments, so the short call needs its
    // own lambda. childCount is converted to int, and tag has a lambda setter that moves the
    // string it received.
    Bind<SceneObject>(vm, "SceneObject")
        .Static("Create",
                [](std::string name, SceneObject* parent) {
                    // The name was received by value, so it can be moved on without another copy.
                    return SceneObject::Create(std::move(name), parent);
                })
        .Property("node", &SceneObject::node)
        .Property("activeSelf", &SceneObject::activeSelf)
        .Property("activeInHierarchy", &SceneObject::activeInHierarchy)
        .Method("SetActive", &SceneObject::SetActive)
        .Property("layer", &SceneObject::layer, &SceneObject::SetLayer)
        .Property("tag", &SceneObject::tag,
                  [](SceneObject& self, std::string tag) { self.SetTag(std::move(tag)); })
        .Method("CompareTag", &SceneObject::CompareTag)
        .Property("parent", &SceneObject::parent)
        .Property("childCount", [](SceneObject& self) { return int(self.childCount()); })
        .Method("GetChild", [](SceneObject& self, int index) { return self.GetChild(index); })
        .Method("Find", &SceneObject::Find)
        .Method("SetParent",
                [](SceneObject& self, SceneObject* parent) { return self.SetParent(parent); })
        .Method("SetParent", &SceneObject::SetParent)
        .Method("GetComponent", [](lua_State* L, SceneObject& self,
                                   Type type) { return FindComponent(L, self, type); })
        .Method("GetComponent", &FindComponentNamed)
        .Method("GetComponents", [](lua_State* L, SceneObject& self,
                                    Type type) { return FindComponents(L, self, type); })
        .Method(
            "GetComponentInChildren",
            [](lua_State* L, SceneObject& self, Type type, std::optional<bool> includeInactive) {
                // Leaving out includeInactive means false, so calling this on an inactive object
                // that belongs to a scene yields nothing, even if the object itself has a match.
                return FindComponentInChildren(L, self, type, includeInactive.value_or(false));
            })
        .Method("AddComponent",
                [](SceneObject& self, Type type) { return AddComponentOfType(self, type.name()); })
        .Method("AddComponent", [](SceneObject& self, std::string typeName) {
            // Both forms of AddComponent end in AddComponentOfType. The class table form passes on
            // just the class name, so binding a class to Lua is not enough: the type registry must
            // know that name too, or a warning is logged and nothing is added.
            return AddComponentOfType(self, typeName);
        });
}

// Component is bound before Behaviour, which names it as its base.
void BindComponents(LuaState& vm) {
    Bind<Component>(vm, "Component")
        .Property("sceneObject", &Component::sceneObject)
        .Property("node", &Component::node)
        .Method("GetComponent", [](lua_State* L, Component& self, Type type) -> Component* {
            // A component without a scene object has nothing to search and returns null; the check
            // must stay ahead of the dereference. Unlike SceneObject, only the class table form is
            // offered here.
            return self.sceneObject() ? FindComponent(L, *self.sceneObject(), type) : nullptr;
        });
    // The base link is also what lets a search for Component match a Behaviour, through the tag
    // test in ComponentTypes.cpp.
    Bind<Behaviour>(vm, "Behaviour")
        .Base<Component>()
        .Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled)
        .Property("isActiveAndEnabled", &Behaviour::isActiveAndEnabled);
}

void BindNode(LuaState& vm) {
    // Local and world placement are both writable, while lossyScale, forward, right, up and parent
    // have getters only; the parent is changed through SetParent, which has a short and a full
    // form as on SceneObject. Translate, Rotate and LookAt are narrowed to a single vector, so any
    // other parameter of the C++ methods keeps its default and is out of a script's reach.
    Bind<Node>(vm, "Node")
        .Base<Component>()
        .Property("localPosition", &Node::localPosition, &Node::SetLocalPosition)
        .Property("localRotation", &Node::localRotation, &Node::SetLocalRotation)
        .Property("localScale", &Node::localScale, &Node::SetLocalScale)
        .Property("localEulerAngles", &Node::localEulerAngles, &Node::SetLocalEulerAngles)
        .Property("position", &Node::position, &Node::SetPosition)
        .Property("rotation", &Node::rotation, &Node::SetRotation)
        .Property("eulerAngles", &Node::eulerAngles, &Node::SetEulerAngles)
        .Property("lossyScale", &Node::lossyScale)
        .Property("forward", &Node::forward)
        .Property("right", &Node::right)
        .Property("up", &Node::up)
        .Property("parent", &Node::parent)
        .Property("childCount", [](Node& self) { return int(self.childCount()); })
        .Method("GetChild", [](Node& self, int index) { return self.GetChild(index); })
        .Method("Find", &Node::Find)
        .Method("SetParent", [](Node& self, Node* parent) { return self.SetParent(parent); })
        .Method("SetParent", &Node::SetParent)
        .Method("GetSiblingIndex", &Node::GetSiblingIndex)
        .Method("SetSiblingIndex", &Node::SetSiblingIndex)
        .Method("Translate", [](Node& self, const Vector3& delta) { self.Translate(delta); })
        .Method("Rotate", [](Node& self, const Vector3& degrees) { self.Rotate(degrees); })
        .Method("LookAt", [](Node& self, const Vector3& target) { self.LookAt(target); })
        .Method("TransformPoint", &Node::TransformPoint)
        .Method("InverseTransformPoint", &Node::InverseTransformPoint)
        .Method("TransformDirection", &Node::TransformDirection)
        .Method("InverseTransformDirection", &Node::InverseTransformDirection);
}

}  // namespace

// Bases come first: BindComponents must stay ahead of BindNode, since Node names Component as its
// base. SceneObject follows last, as its members hand out nodes and components.
void BindSceneClasses(LuaState& vm) {
    BindObject(vm);
    BindComponents(vm);
    BindNode(vm);
    BindSceneObject(vm);
}

}  // namespace engine::lua
