/*
 * Ties a collider's enabled state to the physics world of the current Player: enabling adds it,
 * disabling removes it, and shape changes in between are only queued there until the world calls
 * Refresh.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Node.h"
#include "engine/core/Player.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() {
    SkipFrameCalls();
    if (Player* p = Player::Current())
        creationOrder_ = p->System<PhysicsWorld>().NextCreationOrder();
}

Collider::~Collider() {
    // Destruction normally disables first; this covers a collider torn down without it.
    if (registered_) {
        if (Player* p = Player::Current()) p->System<PhysicsWorld>().Remove(this);
    }
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::Refresh() {
    // RefreshShape grows the bounds it is given, so they start empty; they are emptied again on
    // failure because a zero-size box adds its corners before returning false.
    bounds_ = Aabb{};
    valid_ = node() && RefreshShape(node()->localToWorldMatrix(), bounds_);
    if (!valid_) bounds_ = Aabb{};
}

void Collider::ShapeChanged() {
    // An unregistered collider needs no mark, since Add makes the next sync refresh the whole set.
    if (!registered_) return;
    if (Player* p = Player::Current()) p->System<PhysicsWorld>().MarkChanged(this);
}

void Collider::OnEnable() {
    Player* p = Player::Current();
    if (!p) return;
    p->System<PhysicsWorld>().Add(this);
    registered_ = true;
}

void Collider::OnDisable() {
    if (!registered_) return;
    registered_ = false;
    if (Player* p = Player::Current()) p->System<PhysicsWorld>().Remove(this);
}

}  // namespace engine
