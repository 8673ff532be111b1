#pragma once

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace client {

// Small operations offered to the native code and the scripts.
class Utils {
  public:
    // Replaces every T on the object by one new T; none for an absent object.
    template <class T>
    static T* Add(engine::SceneObject* object) {
        if (!object) return nullptr;
        Del<T>(object);
        return object->AddComponent<T>();
    }
    template <class T>
    static T* Add(engine::Node* node) {
        return Add<T>(node ? node->sceneObject() : nullptr);
    }

    // Destroys every T on the object.
    template <class T>
    static void Del(engine::SceneObject* object) {
        if (!object) return;
        for (T* existing : object->GetComponents<T>()) engine::Object::Destroy(existing);
    }

    // The object's T, or a new one; none for an absent object.
    template <class T>
    static T* AddComponent(engine::SceneObject* object) {
        if (!object) return nullptr;
        if (T* existing = object->GetComponent<T>()) return existing;
        return object->AddComponent<T>();
    }
};

}  // namespace client
