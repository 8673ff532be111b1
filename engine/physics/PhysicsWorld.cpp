#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Colliders3D.h"
#include "engine/physics/ShapeOverlap.h"
#include "engine/physics/TriggerHandler.h"

namespace engine {

namespace {

bool InMask(const Collider* c, int layerMask) {
    const int layer = c->sceneObject()->layer();
    return layer >= 0 && layer < 32 && ((std::uint32_t(layerMask) >> layer) & 1u) != 0;
}

bool Earlier(const Collider* a, const Collider* b) {
    return a->creationOrder() < b->creationOrder();
}

std::pair<Collider*, Collider*> Ordered(Collider* a, Collider* b) {
    return Earlier(a, b) ? std::pair{a, b} : std::pair{b, a};
}

bool PairLess(const std::pair<Collider*, Collider*>& x, const std::pair<Collider*, Collider*>& y) {
    if (x.first->creationOrder() != y.first->creationOrder()) return Earlier(x.first, y.first);
    return Earlier(x.second, y.second);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Player& player)
    : player_(player),
      hook_(player.AddHook(FramePhase::FixedContacts, [this] { StepContacts(); })) {
    player_.nodeMoves().AddTracker();
}

PhysicsWorld::~PhysicsWorld() {
    player_.nodeMoves().RemoveTracker();
}

PhysicsWorld::Set& PhysicsWorld::SetOf(const Collider* c) {
    return c->is2D() ? colliders2D_ : colliders3D_;
}

void PhysicsWorld::Add(Collider* c) {
    if (slotOf_.contains(c)) return;
    Set& set = SetOf(c);
    int slot;
    if (set.freeSlots.empty()) {
        slot = int(set.slots.size());
        set.slots.push_back(c);
    } else {
        slot = set.freeSlots.back();
        set.freeSlots.pop_back();
        set.slots[size_t(slot)] = c;
    }
    slotOf_.emplace(c, slot);
    ++set.count;
    set.dirty.push_back(slot);
    SyncTrigger(set, c);
    byObject_[c->sceneObject()].push_back(c);
    if (c->shape() == ShapeKind::Mesh) meshColliders_.push_back(c);
}

void PhysicsWorld::Remove(Collider* c) {
    const auto found = slotOf_.find(c);
    if (found == slotOf_.end()) return;
    Set& set = SetOf(c);
    const int slot = found->second;
    slotOf_.erase(found);
    set.tree.Remove(slot);
    set.slots[size_t(slot)] = nullptr;
    set.freeSlots.push_back(slot);
    --set.count;
    const auto [first, last] =
        std::equal_range(set.triggers.begin(), set.triggers.end(), c, Earlier);
    set.triggers.erase(std::remove(first, last, c), last);
    if (const auto object = byObject_.find(c->sceneObject()); object != byObject_.end()) {
        std::erase(object->second, c);
        if (object->second.empty()) byObject_.erase(object);
    }
    std::erase(flagChanged_, c);
    if (c->shape() == ShapeKind::Mesh) std::erase(meshColliders_, c);
    // Bounded by the contacts, not the colliders.
    std::erase_if(pairs_, [c](const auto& p) { return p.first == c || p.second == c; });
}

void PhysicsWorld::MarkDirty(Collider* c) {
    const auto found = slotOf_.find(c);
    if (found != slotOf_.end()) SetOf(c).dirty.push_back(found->second);
}

void PhysicsWorld::MarkChanged(Collider* c) {
    MarkDirty(c);
    flagChanged_.push_back(c);  // the trigger flag may be what changed
}

void PhysicsWorld::SyncTrigger(Set& set, Collider* c) {
    const auto [first, last] =
        std::equal_range(set.triggers.begin(), set.triggers.end(), c, Earlier);
    const auto it = std::find(first, last, c);
    const bool listed = it != last;
    if (c->isTrigger() && !listed) set.triggers.insert(last, c);
    if (!c->isTrigger() && listed) set.triggers.erase(it);
}

void PhysicsWorld::CollectMoved() {
    player_.nodeMoves().Take(moved_);
    if (byObject_.empty()) {
        moved_.clear();
        return;
    }
    // A moved node carries every collider below it.
    for (const Ref<Node>& n : moved_) {
        if (!n || !n->sceneObject()) continue;
        n->sceneObject()->ForEachInTree([this](SceneObject* o) {
            const auto found = byObject_.find(o);
            if (found == byObject_.end()) return;
            for (Collider* c : found->second) MarkDirty(c);
        });
    }
    moved_.clear();
}

void PhysicsWorld::Sync() {
    CollectMoved();
    for (Collider* m : meshColliders_) {
        if (static_cast<MeshCollider*>(m)->stale()) MarkDirty(m);
    }
    for (Collider* c : flagChanged_) SyncTrigger(SetOf(c), c);
    flagChanged_.clear();
    SyncSet(colliders2D_);
    SyncSet(colliders3D_);
}

void PhysicsWorld::SyncSet(Set& set) {
    if (set.dirty.empty()) return;
    if (set.dirty.size() > set.count / 2 + 16) {
        // Most of the set moved and nothing came or left the tree: refit in place.
        bool sameItems = true;
        for (const int slot : set.dirty) {
            Collider* c = set.slots[size_t(slot)];
            if (!c) continue;
            c->Refresh();
            if (c->hasShape() != set.tree.Contains(slot)) sameItems = false;
        }
        if (sameItems) {
            for (const int slot : set.dirty) {
                Collider* c = set.slots[size_t(slot)];
                if (c && c->hasShape()) set.tree.SetLeafBox(slot, c->worldBounds());
            }
            set.tree.Refit();
            set.dirty.clear();
            return;
        }
        // A load larger than the tree is built whole: a better tree, sooner.
        buildItems_.clear();
        for (size_t slot = 0; slot < set.slots.size(); ++slot) {
            Collider* c = set.slots[slot];
            if (!c) continue;
            c->Refresh();
            if (c->hasShape()) buildItems_.emplace_back(int(slot), c->worldBounds());
        }
        set.tree.Build(buildItems_);
        set.dirty.clear();
        return;
    }
    for (const int slot : set.dirty) {
        Collider* c = set.slots[size_t(slot)];
        if (!c) continue;
        c->Refresh();
        if (c->hasShape()) {
            set.tree.Update(slot, c->worldBounds());
        } else {
            set.tree.Remove(slot);
        }
    }
    set.dirty.clear();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& given, float maxDistance, int layerMask,
                                                bool queryTriggers) {
    // A direction assigned after construction keeps its length: distances are along a unit one.
    Ray ray = given;
    const Vector3& d = ray.direction;
    if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.z) ||
        d.sqrMagnitude() < 1e-12f || !std::isfinite(ray.origin.x) || !std::isfinite(ray.origin.y) ||
        !std::isfinite(ray.origin.z) || !(maxDistance >= 0)) {
        return std::nullopt;
    }
    // Unit ones are kept bit for bit.
    if (std::abs(d.sqrMagnitude() - 1) > 1e-6f) ray.direction = d * (1 / d.magnitude());
    Sync();
    const Vector3 inverse(1 / d.x, 1 / d.y, 1 / d.z);
    std::optional<RaycastHit> best;
    const auto& colliders = colliders3D_.slots;
    colliders3D_.tree.Nearest(
        maxDistance, [&](const Aabb& box) { return box.Enter(ray.origin, inverse, maxDistance); },
        [&](int item, float bound) {
            Collider* c = colliders[size_t(item)];
            if (!c->hasShape() || !InMask(c, layerMask) || (c->isTrigger() && !queryTriggers)) {
                return bound;
            }
            auto hit = c->IntersectRay(ray, bound);
            if (!hit) return bound;
            if (best && hit->distance == best->distance && Earlier(best->collider, c)) return bound;
            hit->collider = c;
            best = hit;
            return hit->distance;
        });
    return best;
}

int PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, std::span<Collider*> buffer,
                                int layerMask, bool includeTriggers) {
    if (buffer.empty() || !std::isfinite(radius) || radius < 0) return 0;
    Sync();
    Aabb query;
    query.Add(centre - Vector3(radius, radius, radius));
    query.Add(centre + Vector3(radius, radius, radius));
    scratch_.clear();
    const auto& colliders = colliders3D_.slots;
    colliders3D_.tree.Query([&](const Aabb& box) { return box.Overlaps(query); },
                            [&](int item) {
                                Collider* c = colliders[size_t(item)];
                                if (c->hasShape() && InMask(c, layerMask) &&
                                    (includeTriggers || !c->isTrigger()) &&
                                    c->OverlapsSphere(centre, radius)) {
                                    scratch_.push_back(c);
                                }
                                return true;
                            });
    std::sort(scratch_.begin(), scratch_.end(), Earlier);
    const size_t n = std::min(buffer.size(), scratch_.size());
    std::copy_n(scratch_.begin(), n, buffer.begin());
    return int(n);
}

Collider* PhysicsWorld::OverlapPoint(const Vector2& point, int layerMask) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return nullptr;
    Sync();
    Collider* first = nullptr;
    const auto& colliders = colliders2D_.slots;
    colliders2D_.tree.Query([&](const Aabb& box) { return box.ContainsXY(point.x, point.y); },
                            [&](int item) {
                                Collider* c = colliders[size_t(item)];
                                if ((!first || Earlier(c, first)) && c->hasShape() &&
                                    InMask(c, layerMask) && c->ContainsPoint(point)) {
                                    first = c;
                                }
                                return true;
                            });
    return first;
}

void PhysicsWorld::FindPairs(Set& set, std::vector<std::pair<Collider*, Collider*>>& out) {
    const auto& colliders = set.slots;
    for (Collider* trigger : set.triggers) {
        if (!trigger->hasShape()) continue;
        const Aabb& bounds = trigger->worldBounds();
        set.tree.Query(
            [&](const Aabb& box) { return box.Overlaps(bounds); },
            [&](int item) {
                Collider* other = colliders[size_t(item)];
                // A trigger pair is found from both sides: keep it once.
                if (other == trigger || (other->isTrigger() && Earlier(other, trigger))) {
                    return true;
                }
                if (ShapesOverlap(*trigger, *other)) out.push_back(Ordered(trigger, other));
                return true;
            });
    }
}

void PhysicsWorld::StepContacts() {
    Sync();
    scratchPairs_.clear();
    FindPairs(colliders2D_, scratchPairs_);
    FindPairs(colliders3D_, scratchPairs_);
    std::sort(scratchPairs_.begin(), scratchPairs_.end(), PairLess);
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> exits, enters;
    std::set_difference(pairs_.begin(), pairs_.end(), scratchPairs_.begin(), scratchPairs_.end(),
                        std::back_inserter(exits), PairLess);
    std::set_difference(scratchPairs_.begin(), scratchPairs_.end(), pairs_.begin(), pairs_.end(),
                        std::back_inserter(enters), PairLess);
    std::swap(pairs_, scratchPairs_);
    // Handlers may disable or destroy colliders: those pairs leave pairs_
    // through Remove and the weak handles skip them here.
    Deliver(exits, false);
    Deliver(enters, true);
}

void PhysicsWorld::Deliver(const std::vector<std::pair<Ref<Collider>, Ref<Collider>>>& pairs,
                           bool enter) {
    // Handlers may disable or destroy colliders and one another: everything
    // is held weakly and checked after each call.
    const auto live = [](const Ref<Collider>& c) { return c && c->isActiveAndEnabled(); };
    const auto tell = [&](const Ref<Collider>& self, const Ref<Collider>& other) {
        std::vector<Ref<Behaviour>> handlers;
        for (TriggerHandler* h : self->sceneObject()->GetComponents<TriggerHandler>()) {
            if (auto* b = dynamic_cast<Behaviour*>(h)) handlers.emplace_back(b);
        }
        for (const Ref<Behaviour>& b : handlers) {
            if (!b || !b->isActiveAndEnabled()) continue;
            auto* h = dynamic_cast<TriggerHandler*>(b.get());
            enter ? h->OnTriggerEnter(*other) : h->OnTriggerExit(*other);
            if (!live(self) || !live(other)) return;
        }
    };
    for (const auto& [a, b] : pairs) {
        if (!live(a) || !live(b)) continue;
        tell(a, b);
        if (!live(a) || !live(b)) continue;
        tell(b, a);
    }
}

}  // namespace engine
