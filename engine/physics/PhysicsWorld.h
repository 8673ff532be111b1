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
// world boxes (2D, 3D), refitted when colliders moved since the last query
// or step (only the colliders under nodes that moved are recomputed) and
// rebuilt when the set changed; the trigger pairs of the last fixed step,
// compared in each FramePhase::FixedContacts.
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

    size_t colliderCount() const {
        return colliders2D_.colliders.size() + colliders3D_.colliders.size();
    }
    size_t contactCount() const { return pairs_.size(); }

  private:
    struct Set {
        std::vector<Collider*> colliders;
        std::vector<Collider*> triggers;  // in creation order
        std::vector<Aabb> boxes;
        Bvh tree;
        bool rebuild = false;
    };
    Set& SetOf(const Collider* c);
    void SyncSet(Set& set);
    void CollectMoved();
    void FindPairs(Set& set, std::vector<std::pair<Collider*, Collider*>>& out);
    void Deliver(const std::vector<std::pair<Ref<Collider>, Ref<Collider>>>& pairs, bool enter);

    Set colliders2D_;
    Set colliders3D_;
    std::vector<Collider*> meshColliders_;
    std::uint64_t created_ = 0;
    // Registered colliders by object, to find those under a moved node.
    std::unordered_map<const SceneObject*, std::vector<Collider*>> byObject_;
    std::vector<Collider*> dirty_;
    bool triggersChanged_ = true;
    std::vector<Ref<Node>> moved_;
    // Trigger pairs by creation order (lower first), sorted.
    std::vector<std::pair<Collider*, Collider*>> pairs_;
    std::vector<std::pair<Collider*, Collider*>> scratchPairs_;
    std::vector<Collider*> scratch_;
    Subscription hook_;
};

}  // namespace engine
