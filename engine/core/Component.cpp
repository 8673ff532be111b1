/*
 * Forwards node lookup and renaming to the owning scene object; without an owner there is no node
 * and the name stays local.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"

namespace engine {

Node* Component::node() const {
    return sceneObject_ ? sceneObject_->node() : nullptr;
}

void Component::SetName(std::string name) {
    if (sceneObject_) {
        sceneObject_->SetName(std::move(name));
        return;
    }
    Object::SetName(std::move(name));
}

}  // namespace engine
