#include "engine/physics/Module.h"

#include "engine/core/Player.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Colliders3D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/reflect/Class.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace engine {

namespace {

using reflect::Class;
using reflect::Use;

// The queries for scripts: optional arguments take the C++ defaults; a
// sphere's colliders come as an array as long as what it touches.
void DescribeQueries() {
    Class<RaycastHit>("RaycastHit")
        .Property("point", [](const RaycastHit& h) { return h.point; })
        .Property("normal", [](const RaycastHit& h) { return h.normal; })
        .Property("distance", [](const RaycastHit& h) { return h.distance; })
        .Property("collider", [](const RaycastHit& h) { return h.collider; })
        .Property("textureCoord", [](const RaycastHit& h) { return h.textureCoord; })
        .Property("triangleIndex", [](const RaycastHit& h) { return h.triangleIndex; });
    Class<reflect::Statics<Physics>>("Physics")
        .Constant("DefaultRaycastLayers", Physics::kDefaultRaycastLayers)
        .Constant("AllLayers", Physics::kAllLayers)
        .Static("Raycast",
                [](Ray ray, std::optional<float> maxDistance, std::optional<int> layerMask,
                   std::optional<bool> queryTriggers) {
                    return Physics::Raycast(
                        ray, maxDistance.value_or(std::numeric_limits<float>::infinity()),
                        layerMask.value_or(Physics::kDefaultRaycastLayers),
                        queryTriggers.value_or(true));
                })
        .Static("OverlapSphere", [](Vector3 centre, float radius, std::optional<int> layerMask,
                                    std::optional<bool> includeTriggers) {
            std::vector<Collider*> found;
            Player* p = Player::Current();
            if (!p) return found;
            found.resize(std::max<size_t>(1, p->System<PhysicsWorld>().colliderCount()));
            found.resize(size_t(Physics::OverlapSphere(centre, radius, found,
                                                       layerMask.value_or(Physics::kAllLayers),
                                                       includeTriggers.value_or(true))));
            return found;
        });
    Class<reflect::Statics<Physics2D>>("Physics2D")
        .Static("OverlapPoint", [](Vector2 point, std::optional<int> layerMask) {
            return Physics2D::OverlapPoint(point,
                                           layerMask.value_or(Physics::kDefaultRaycastLayers));
        });
}

void Describe() {
    DescribeQueries();
    // A standalone outline test (UI hit areas), not a member of the physics world.
    Class<PolygonCollider2D, Use::Both>("PolygonCollider2D")
        .Base<Component>()
        .Field("points", &PolygonCollider2D::points)
        .Field("offset", &PolygonCollider2D::offset)
        .Method("OverlapPoint", &PolygonCollider2D::OverlapPoint);
    Class<Collider>("Collider")
        .Base<Behaviour>()
        .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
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
        .Property<Use::Saved>("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
        .Property(
            "sharedMesh", [](const MeshCollider& c) { return Ref<Mesh>(c.sharedMesh()); },
            [](MeshCollider& c, Ref<Mesh> m) { c.SetSharedMesh(m.get()); });
}

}  // namespace

reflect::Module PhysicsModule() {
    return {.name = "physics", .describe = &Describe};
}

}  // namespace engine
