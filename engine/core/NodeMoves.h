#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Node;

// The nodes of one Player moved (local placement or parent changed) while a
// system of that Player caches world placements (physics) and tracks them.
// Trackers are counted, so one ending does not stop another's list.
class NodeMoves {
  public:
    NodeMoves() = default;
    NodeMoves(const NodeMoves&) = delete;
    NodeMoves& operator=(const NodeMoves&) = delete;
    ~NodeMoves();

    void AddTracker() { ++trackers_; }
    void RemoveTracker();
    bool tracking() const { return trackers_ > 0; }

    // Listed once until taken.
    void Note(Node& node);
    // The nodes moved since the last call (into, which is cleared first).
    void Take(std::vector<Ref<Node>>& into);

  private:
    void Clear();

    int trackers_ = 0;
    std::vector<Ref<Node>> moved_;
};

}  // namespace engine
