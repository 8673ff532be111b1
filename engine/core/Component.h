#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Node;

// A part of a scene object. The scene object owns its components.
class Component : public Object {
  public:
    Component() = default;
    std::string_view TypeName() const override { return "Component"; }

    SceneObject* sceneObject() const { return sceneObject_; }
    Node* node() const;
    // A component takes its object's name.
    void SetName(std::string name) override;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Removal of a component, like an object, is deferred or immediate.
    bool destroyRequested() const { return destroyRequested_; }

  private:
    friend class SceneObject;
    friend class Object;
    SceneObject* sceneObject_ = nullptr;
    bool destroyRequested_ = false;
};

}  // namespace engine
