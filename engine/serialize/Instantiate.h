#pragma once

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Deep copy of an object tree with all its registered components and fields,
// placed into the active scene (or under parent). The copy's root is named
// name + "(Clone)". References into the original tree point into the copy;
// references outside it, and asset references, are kept. The whole copy exists
// before any of its behaviours' OnCreate runs. Components of unregistered
// types are logged and skipped. Null when there is nowhere to place it.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);

// Same, keeping the original's world placement under the new parent when keepWorld is set;
// otherwise its local placement is taken as is.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent, bool keepWorld);

// Same, at a world position and rotation.
SceneObject* Instantiate(const SceneObject& original, const Vector3& position,
                         const Quaternion& rotation, SceneObject* parent = nullptr);

// A copy that is not placed anywhere: a new template. Named as the original.
std::unique_ptr<SceneObject> CloneDetached(const SceneObject& original);

}  // namespace engine
