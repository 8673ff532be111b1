/*
 * Keeps the enabled colliders in two sets, 2D and 3D, each with a tree of their world boxes, and
 * answers queries and trigger contacts from them. Add, Remove and MarkChanged only record what
 * changed; Sync, which the queries and the contact step call before they search, refreshes shapes
 * and brings the trees up to date. A tree item is an index into the set's collider list, so list,
 * boxes and tree must stay in step. StepContacts compares this step's overlapping pairs with the
 * last step's and tells handlers about the difference.
 */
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
    // A layer outside 0 to 31 has no bit and never matches; testing that first also keeps the
    // shift defined. The mask ~(1 << 2) rejects layer 2 and accepts layer 3.
    return layer >= 0 && layer < 32 && ((std::uint32_t(layerMask) >> layer) & 1u) != 0;
}

bool Earlier(const Collider* a, const Collider* b) {
    return a->creationOrder() < b->creationOrder();
}

std::pair<Collider*, Collider*> Ordered(Collider* a, Collider* b) {
    // One fixed order per pair, earlier collider first, lets pairs be sorted and compared between
    // steps: orders 7 and 3 become (3, 7) whichever side found the pair.
    return Earlier(a, b) ? std::pair{a, b} : std::pair{b, a};
}

bool PairLess(const std::pair<Collider*, Collider*>& x, const std::pair<Collider*, Collider*>& y) {
    if (x.first->creationOrder() != y.first->creationOrder()) return Earlier(x.first, y.first);
    return Earlier(x.second, y.second);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Player& player)
    : hook_(player.AddHook(FramePhase::FixedContacts, [this] { StepContacts(); })) {
    Node::SetMoveTracking(true);
}

PhysicsWorld::~PhysicsWorld() {
    Node::SetMoveTracking(false);
}

PhysicsWorld::Set& PhysicsWorld::SetOf(const Collider* c) {
    return c->is2D() ? colliders2D_ : colliders3D_;
}

void PhysicsWorld::Add(Collider* c) {
    Set& set = SetOf(c);
    if (std::find(set.colliders.begin(), set.colliders.end(), c) != set.colliders.end()) return;
    // Kept in creation order, so scans and ties read in that order.
    set.colliders.insert(std::upper_bound(set.colliders.begin(), set.colliders.end(), c, Earlier),
                         c);
    // Inserting shifts the indices the tree holds, so a refit would not do.
    set.rebuild = true;
    triggersChanged_ = true;
    byObject_[c->sceneObject()].push_back(c);
    if (c->shape() == ShapeKind::Mesh) meshColliders_.push_back(c);
}

// The lists hold plain pointers, so the collider has to leave each of them. Its pairs go too,
// which means no exit is sent for them at the next step.
void PhysicsWorld::Remove(Collider* c) {
    Set& set = SetOf(c);
    const auto it = std::find(set.colliders.begin(), set.colliders.end(), c);
    if (it == set.colliders.end()) return;
    set.colliders.erase(it);
    set.rebuild = true;
    std::erase(set.triggers, c);
    if (const auto found = byObject_.find(c->sceneObject()); found != byObject_.end()) {
        std::erase(found->second, c);
        if (found->second.empty()) byObject_.erase(found);
    }
    std::erase(dirty_, c);
    std::erase(meshColliders_, c);
    std::erase_if(pairs_, [c](const auto& p) { return p.first == c || p.second == c; });
}

void PhysicsWorld::MarkChanged(Collider* c) {
    // A collider may be queued more than once; that only repeats its refresh.
    dirty_.push_back(c);
    triggersChanged_ = true;  // the flag may be what changed
}

void PhysicsWorld::CollectMoved() {
    Node::TakeMoved(moved_);
    if (byObject_.empty()) return;
    // A moved node carries every collider below it.
    for (const Ref<Node>& n : moved_) {
        if (!n || !n->sceneObject()) continue;
        n->sceneObject()->ForEachInTree([this](SceneObject* o) {
            const auto found = byObject_.find(o);
            if (found != byObject_.end()) {
                dirty_.insert(dirty_.end(), found->second.begin(), found->second.end());
            }
        });
    }
    moved_.clear();
}

void PhysicsWorld::Sync() {
    CollectMoved();
    // Mesh colliders are polled for a changed mesh version, whether or not their node moved.
    for (Collider* m : meshColliders_) {
        if (static_cast<MeshCollider*>(m)->stale()) dirty_.push_back(m);
    }
    SyncSet(colliders2D_);
    SyncSet(colliders3D_);
    // Cleared only after both sets have run, since each skips the entries that belong to the
    // other.
    dirty_.clear();
    if (!triggersChanged_) return;
    for (Set* set : {&colliders2D_, &colliders3D_}) {
        set->triggers.clear();
        for (Collider* c : set->colliders) {
            if (c->isTrigger()) set->triggers.push_back(c);
        }
    }
    triggersChanged_ = false;
}

void PhysicsWorld::SyncSet(Set& set) {
    if (set.rebuild) {
        set.boxes.resize(set.colliders.size());
        for (size_t i = 0; i < set.colliders.size(); ++i) {
            set.colliders[i]->Refresh();
            // Colliders without a shape keep a slot with an empty box, so index i means the same
            // collider in list, boxes and tree.
            set.boxes[i] = set.colliders[i]->worldBounds();
        }
        set.tree.Build(set.boxes);
        set.rebuild = false;
        return;
    }
    bool refit = false;
    for (Collider* c : dirty_) {
        if (&SetOf(c) != &set) continue;
        c->Refresh();
        // Kept in creation order: the slot is found by binary search.
        const auto [first, last] =
            std::equal_range(set.colliders.begin(), set.colliders.end(), c, Earlier);
        // Colliders made without a Player share order 0, so the range can hold several and the
        // pointer decides.
        const auto it = std::find(first, last, c);
        if (it == last) continue;
        set.boxes[size_t(it - set.colliders.begin())] = c->worldBounds();
        refit = true;
    }
    if (refit) set.tree.Refit(set.boxes);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                                bool queryTriggers) {
    // The limit is tested as !(maxDistance >= 0) so that NaN is rejected along with negative
    // values, while infinity passes.
    const Vector3& d = ray.direction;
    if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.z) ||
        d.sqrMagnitude() < 1e-12f || !std::isfinite(ray.origin.x) || !std::isfinite(ray.origin.y) ||
        !std::isfinite(ray.origin.z) || !(maxDistance >= 0)) {
        return std::nullopt;
    }
    Sync();
    const Vector3 inverse(1 / d.x, 1 / d.y, 1 / d.z);
    std::optional<RaycastHit> best;
    const auto& colliders = colliders3D_.colliders;
    // The walk narrows as it goes: the visitor returns the hit's distance as the new bound, and
    // boxes entered beyond it are skipped. Returning the old bound leaves the walk unchanged.
    colliders3D_.tree.Nearest(
        maxDistance, [&](const Aabb& box) { return box.Enter(ray.origin, inverse, maxDistance); },
        [&](int item, float bound) {
            Collider* c = colliders[size_t(item)];
            if (!c->hasShape() || !InMask(c, layerMask) || (c->isTrigger() && !queryTriggers)) {
                return bound;
            }
            auto hit = c->IntersectRay(ray, bound);
            if (!hit) return bound;
            // The tree's order says nothing about creation order, so at equal distance the earlier
            // collider is kept here.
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
    const auto& colliders = colliders3D_.colliders;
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
    // All hits are gathered and sorted before the cut, so a small buffer gets the earliest ones:
    // orders 9, 2 and 5 with room for two give 2 and 5.
    std::sort(scratch_.begin(), scratch_.end(), Earlier);
    const size_t n = std::min(buffer.size(), scratch_.size());
    std::copy_n(scratch_.begin(), n, buffer.begin());
    return int(n);
}

Collider* PhysicsWorld::OverlapPoint(const Vector2& point, int layerMask) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return nullptr;
    Sync();
    Collider* first = nullptr;
    const auto& colliders = colliders2D_.colliders;
    colliders2D_.tree.Query([&](const Aabb& box) { return box.ContainsXY(point.x, point.y); },
                            [&](int item) {
                                Collider* c = colliders[size_t(item)];
                                // The order test comes first, so shapes that could not replace the
                                // current find are not tested; the walk does not stop at a find
                                // because an earlier collider may still follow.
                                if ((!first || Earlier(c, first)) && c->hasShape() &&
                                    InMask(c, layerMask) && c->ContainsPoint(point)) {
                                    first = c;
                                }
                                return true;
                            });
    return first;
}

void PhysicsWorld::FindPairs(Set& set, std::vector<std::pair<Collider*, Collider*>>& out) {
    const auto& colliders = set.colliders;
    for (Collider* trigger : set.triggers) {
        if (!trigger->hasShape()) continue;
        const Aabb& bounds = trigger->worldBounds();
        // Only triggers start a search, so two plain colliders never form a pair. Overlapping
        // boxes give the candidates and ShapesOverlap decides.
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
    // Both lists are sorted by PairLess, as set_difference requires. With old pairs (1, 2), (1, 3)
    // and new pairs (1, 3), (2, 4), the pair (1, 2) exits and (2, 4) enters.
    std::set_difference(pairs_.begin(), pairs_.end(), scratchPairs_.begin(), scratchPairs_.end(),
                        std::back_inserter(exits), PairLess);
    std::set_difference(scratchPairs_.begin(), scratchPairs_.end(), pairs_.begin(), pairs_.end(),
                        std::back_inserter(enters), PairLess);
    // Swapped before any handler runs, so a Remove made by a handler edits the current pairs.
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
        // The handlers are copied out as weak handles, so one may destroy another during the loop;
        // only handlers that are also Behaviours are called.
        std::vector<Ref<Behaviour>> handlers;
        for (TriggerHandler* h : self->sceneObject()->GetComponents<TriggerHandler>()) {
            if (auto* b = dynamic_cast<Behaviour*>(h)) handlers.emplace_back(b);
        }
        for (const Ref<Behaviour>& b : handlers) {
            if (!b || !b->isActiveAndEnabled()) continue;
            auto* h = dynamic_cast<TriggerHandler*>(b.get());
            enter ? h->OnTriggerEnter(*other) : h->OnTriggerExit(*other);
            // Once either collider is gone or disabled, the handlers left on this side are not
            // called.
            if (!live(self) || !live(other)) return;
        }
    };
    for (const auto& [a, b] : pairs) {
        if (!live(a) || !live(b)) continue;
        tell(a, b);
        // The first side's handlers may have disabled or destroyed a collider, and then the other
        // side is not told.
        if (!live(a) || !live(b)) continue;
        tell(b, a);
    }
}

}  // namespace engine
