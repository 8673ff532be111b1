/*
 * Passes static query calls on to the PhysicsWorld of the current Player, so callers need not hold
 * a world themselves. Without a Player each query gives its empty answer: no hit, a count of 0 or
 * null.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Player.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                           bool queryTriggers) {
    Player* p = Player::Current();
    if (!p) return std::nullopt;
    return p->System<PhysicsWorld>().Raycast(ray, maxDistance, layerMask, queryTriggers);
}

int Physics::OverlapSphere(const Vector3& centre, float radius, std::span<Collider*> buffer,
                           int layerMask, bool includeTriggers) {
    Player* p = Player::Current();
    // The buffer is left untouched here, so callers must read only the returned count of entries.
    if (!p) return 0;
    return p->System<PhysicsWorld>().OverlapSphere(centre, radius, buffer, layerMask,
                                                   includeTriggers);
}

Collider* Physics2D::OverlapPoint(const Vector2& worldPoint, int layerMask) {
    Player* p = Player::Current();
    if (!p) return nullptr;
    return p->System<PhysicsWorld>().OverlapPoint(worldPoint, layerMask);
}

}  // namespace engine
