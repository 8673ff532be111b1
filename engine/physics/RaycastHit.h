#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;

// Where a ray met a collider. textureCoord and triangleIndex are set for
// mesh colliders only (triangleIndex -1 otherwise).
struct RaycastHit {
    Vector3 point;
    Vector3 normal;  // unit, against the ray
    float distance = 0;
    Collider* collider = nullptr;
    Vector2 textureCoord;
    int triangleIndex = -1;
};

}  // namespace engine
