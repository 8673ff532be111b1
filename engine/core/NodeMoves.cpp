/*
 * Keeps the list of moved nodes in step with the listedMoved_ mark on them: Note sets the mark,
 * while Take, Clear and the last RemoveTracker reset it so a node can be listed again.
 */
#include "engine/core/NodeMoves.h"

#include "engine/core/Node.h"

namespace engine {

NodeMoves::~NodeMoves() {
    Clear();
}

void NodeMoves::RemoveTracker() {
    if (trackers_ > 0) --trackers_;
    if (trackers_ == 0) Clear();
}

void NodeMoves::Note(Node& node) {
    if (!tracking() || node.listedMoved_) return;
    node.listedMoved_ = true;
    moved_.emplace_back(&node);
}

void NodeMoves::Take(std::vector<Ref<Node>>& into) {
    into.clear();
    into.swap(moved_);
    for (const auto& n : into) {
        if (n) n->listedMoved_ = false;
    }
}

void NodeMoves::Clear() {
    for (const auto& n : moved_) {
        if (n) n->listedMoved_ = false;
    }
    moved_.clear();
}

}  // namespace engine
