/*
 * Describes the collider classes to the reflection system: their names, their base and the getter
 * and setter behind each property. Writing a property goes through the same setter as a direct
 * call, so a change also reaches ShapeChanged and, for a registered collider, the physics world.
 */
#include "engine/physics/Module.h"

#include "engine/physics/Colliders2D.h"
#include "engine/physics/Colliders3D.h"
#include "engine/reflect/Class.h"

namespace engine {

namespace {

using reflect::Class;
using reflect::Use;

void Describe() {
    Class<Collider>("Collider")
        .Base<Behaviour>()
        .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
    // The concrete types list isTrigger again with Use::Saved, on top of the entry in Collider,
    // and each points at the same base accessors.
    Class<BoxCollider2D, Use::Both>("BoxCollider2D")
        .Base<Collider>()
        .Property<Use::Saved>("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
        .Property("offset", &BoxCollider2D::offset, &BoxCollider2D::SetOffset)
        .Property("size", &BoxCollider2D::size, &BoxCollider2D::SetSize);
    Class<CircleCollider2D, Use::Both>("CircleCollider2D")
        .Base<Collider>()
        .Property<Use::Saved>("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
        .Property("offset", &CircleCollider2D::offset, &CircleCollider2D::SetOffset)
        .Property("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius);
    Class<BoxCollider, Use::Both>("BoxCollider")
        .Base<Collider>()
        .Property<Use::Saved>("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
        .Property("center", &BoxCollider::center, &BoxCollider::SetCenter)
        .Property("size", &BoxCollider::size, &BoxCollider::SetSize);
    Class<SphereCollider, Use::Both>("SphereCollider")
        .Base<Collider>()
        .Property<Use::Saved>("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
        .Property("center", &SphereCollider::center, &SphereCollider::SetCenter)
        .Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
    Class<MeshCollider, Use::Both>("MeshCollider")
        .Base<Collider>()
        .Property<Use::Saved>("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
}

}  // namespace

reflect::Module PhysicsModule() {
    // Hands over a pointer to Describe, which is local to this file; nothing is described until
    // the caller runs it.
    return {.name = "physics", .describe = &Describe};
}

}  // namespace engine
