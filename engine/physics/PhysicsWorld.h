#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Subscription.h"
#include "engine/core/Ref.h"
#include "engine/physics/Bvh.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"

namespace engine {

class Collider;
class Node;
class Player;
class SceneObject;

// The colliders of one Player (player.System<PhysicsWorld>()): two trees of
// world boxes (2D, 3D), brought up to date at the next query or step: added,
// changed and moved colliders (those under nodes that moved) are recomputed
// and reinserted one by one, a removed one leaves its tree at once, and a
// bulk load builds the tree whole. The trigger pairs of the last fixed step
// are compared in each FramePhase::FixedContacts.
class PhysicsWorld {
  public:
    explicit PhysicsWorld(Player& player);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    std::uint64_t NextCreationOrder() { return ++created_; }
    void Add(Collider* c);
    // Forgets its trigger pairs without an exit.
    void Remove(Collider* c);
    void MarkChanged(Collider* c);

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, int layerMask,
                                      bool queryTriggers);
    int OverlapSphere(const Vector3& centre, float radius, std::span<Collider*> buffer,
                      int layerMask, bool includeTriggers);
    Collider* OverlapPoint(const Vector2& point, int layerMask);

    // Brings every world shape up to date (queries and steps do it themselves).
    void Sync();
    // The trigger contacts of one fixed step.
    void StepContacts();

    size_t colliderCount() const { return colliders2D_.count + colliders3D_.count; }
    size_t contactCount() const { return pairs_.size(); }

  private:
    // Colliders sit in stable slots (the tree's items); freed slots are reused.
    struct Set {
        std::vector<Collider*> slots;
        std::vector<int> freeSlots;
        size_t count = 0;
        std::vector<Collider*> triggers;  // in creation order
        std::vector<int> dirty;           // slots to recompute; freed ones are skipped
        Bvh tree;
    };
    Set& SetOf(const Collider* c);
    void MarkDirty(Collider* c);
    void SyncSet(Set& set);
    static void SyncTrigger(Set& set, Collider* c);
    void CollectMoved();
    void FindPairs(Set& set, std::vector<std::pair<Collider*, Collider*>>& out);
    void Deliver(const std::vector<std::pair<Ref<Collider>, Ref<Collider>>>& pairs, bool enter);

    Player& player_;
    Set colliders2D_;
    Set colliders3D_;
    std::vector<Collider*> meshColliders_;
    std::uint64_t created_ = 0;
    // Registered colliders by object, to find those under a moved node.
    std::unordered_map<const SceneObject*, std::vector<Collider*>> byObject_;
    std::unordered_map<const Collider*, int> slotOf_;
    std::vector<Collider*> flagChanged_;
    std::vector<Ref<Node>> moved_;
    // Trigger pairs by creation order (lower first), sorted.
    std::vector<std::pair<Collider*, Collider*>> pairs_;
    std::vector<std::pair<Collider*, Collider*>> scratchPairs_;
    std::vector<Collider*> scratch_;
    std::vector<std::pair<int, Aabb>> buildItems_;
    Subscription hook_;
};

}  // namespace engine
