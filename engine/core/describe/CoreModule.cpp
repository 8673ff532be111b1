// Scene objects, their nodes and components, and the frame clock.
// Components are named by their class table (`obj:GetComponent(Boot)`) or by
// their type name (`obj:AddComponent("UIButton")`, through the type registry).

#include "engine/core/describe/CoreModule.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/describe/ComponentLookup.h"
#include "engine/reflect/Class.h"

namespace engine {

namespace {

using lua::Type;
using reflect::Class;
using reflect::Use;

// Compares exact type names, so unlike the lookup by class table it does not find a derived
// component under its base's name. Components marked for destruction are passed over, the first
// match in the object's order wins, and null means there is none.
Component* FindComponentNamed(const SceneObject& object, const std::string& typeName) {
    for (const auto& component : object.components()) {
        if (!component->destroyRequested() && component->TypeName() == typeName)
            return component.get();
    }
    return nullptr;
}

// Object is the fallback for objects of classes nobody described.
void DescribeObject() {
    // The lambdas for Destroy and DestroyImmediate fix the script's call to a single argument, the
    // object. The name setter takes its string by value so that it can be moved into SetName.
    Class<Object>("Object")
        .Property("name", &Object::name,
                  [](Object& self, std::string name) { self.SetName(std::move(name)); })
        .Method("GetInstanceID", &Object::GetInstanceID)
        .Static("Destroy", [](Object* object) { Object::Destroy(object); })
        .Static("DestroyImmediate", [](Object* object) { return Object::DestroyImmediate(object); })
        .Method("TypeName", [](Object& self) { return std::string(self.TypeName()); });
}

// Several names are registered twice with different parameters: SetParent takes one argument or
// the full list, GetComponent and AddComponent take a class table or a type name. The short
// SetParent needs its own lambda because a member pointer does not carry default arguments.
// GetComponents and GetComponentInChildren accept a class table only.
void DescribeSceneObject() {
    Class<SceneObject>("SceneObject")
        .Static("Create",
                [](std::string name, SceneObject* parent) {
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
                                   Type type) { return lua::FindComponent(L, self, type); })
        .Method("GetComponent", &FindComponentNamed)
        .Method("GetComponents", [](lua_State* L, SceneObject& self,
                                    Type type) { return lua::FindComponents(L, self, type); })
        .Method(
            "GetComponentInChildren",
            [](lua_State* L, SceneObject& self, Type type, std::optional<bool> includeInactive) {
                // The flag may be left out in the script; it then counts as false and inactive
                // objects are skipped.
                return lua::FindComponentInChildren(L, self, type, includeInactive.value_or(false));
            })
        .Method(
            "AddComponent",
            [](SceneObject& self, Type type) { return lua::AddComponentOfType(self, type.name()); })
        .Method("AddComponent", [](SceneObject& self, std::string typeName) {
            // Both AddComponent forms end in the same call by name, so a class table works only if
            // the type registry knows a type under the table's name. An unknown name logs a
            // warning and gives null.
            return lua::AddComponentOfType(self, typeName);
        });
}

// Component comes before Behaviour, which names it as its base, and the node's description relies
// on the same base.
void DescribeComponents() {
    Class<Component>("Component")
        .Property("sceneObject", &Component::sceneObject)
        .Property("node", &Component::node)
        .Method("GetComponent", [](lua_State* L, Component& self, Type type) -> Component* {
            // FindComponent takes the object by reference, so a component without a scene object
            // has to be answered here, with null.
            return self.sceneObject() ? lua::FindComponent(L, *self.sceneObject(), type) : nullptr;
        });
    // Only enabled has a setter; isActiveAndEnabled is registered with its getter alone.
    Class<Behaviour>("Behaviour")
        .Base<Component>()
        .Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled)
        .Property("isActiveAndEnabled", &Behaviour::isActiveAndEnabled);
}

// The node is part of every document.
void DescribeNode() {
    // Local position, rotation and scale keep the Use::Both of the class, while the Euler angles
    // and the settable world values are marked Use::Scripted because they restate the same
    // placement in another form. The rest, such as lossyScale and forward, are registered with a
    // getter alone. SetParent, Translate, Rotate and LookAt have lambdas that fix the short form
    // of the call, since a member pointer would demand each parameter.
    Class<Node, Use::Both>("Node")
        .Base<Component>()
        .Property("localPosition", &Node::localPosition, &Node::SetLocalPosition)
        .Property("localRotation", &Node::localRotation, &Node::SetLocalRotation)
        .Property("localScale", &Node::localScale, &Node::SetLocalScale)
        .Property<Use::Scripted>("localEulerAngles", &Node::localEulerAngles,
                                 &Node::SetLocalEulerAngles)
        .Property<Use::Scripted>("position", &Node::position, &Node::SetPosition)
        .Property<Use::Scripted>("rotation", &Node::rotation, &Node::SetRotation)
        .Property<Use::Scripted>("eulerAngles", &Node::eulerAngles, &Node::SetEulerAngles)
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

// Time is never instantiated, so it is described through reflect::Statics with static properties
// alone. Scripts can set fixedDeltaTime, timeScale and targetFrameRate; the other entries have no
// setter, which leaves the running clock to the Player. The AsDouble getters, maximumDeltaTime and
// inFixedTimeStep are not registered.
void DescribeTime() {
    Class<reflect::Statics<Time>>("Time")
        .StaticProperty("deltaTime", &Time::deltaTime)
        .StaticProperty("unscaledDeltaTime", &Time::unscaledDeltaTime)
        .StaticProperty("time", &Time::time)
        .StaticProperty("unscaledTime", &Time::unscaledTime)
        .StaticProperty("realtimeSinceStartup", &Time::realtimeSinceStartup)
        .StaticProperty("fixedTime", &Time::fixedTime)
        .StaticProperty("fixedDeltaTime", &Time::fixedDeltaTime, &Time::SetFixedDeltaTime)
        .StaticProperty("timeScale", &Time::timeScale, &Time::SetTimeScale)
        .StaticProperty("frameCount", &Time::frameCount)
        .StaticProperty("targetFrameRate", &Time::targetFrameRate, &Time::SetTargetFrameRate);
}

// DescribeComponents runs before DescribeNode so that Component is described by the time Node
// names it as its base. A new class that derives from one of these belongs after its base.
void Describe() {
    DescribeObject();
    DescribeComponents();
    DescribeNode();
    DescribeSceneObject();
    DescribeTime();
}

}  // namespace

// Hands over only the name and the function pointer; nothing is described until the receiver calls
// describe.
reflect::Module CoreModule() {
    return {.name = "core", .describe = &Describe};
}

}  // namespace engine
