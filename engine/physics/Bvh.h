#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Aabb.h"

namespace engine {

// A bounding-volume tree over numbered boxes: built top down by median
// splits on the longest axis, refitted in place when boxes move, rebuilt
// when the set changes. Queries walk it with a fixed stack and allocate
// nothing.
class Bvh {
  public:
    void Build(const std::vector<Aabb>& boxes);
    // The same items with new boxes (same count as the last Build).
    void Refit(const std::vector<Aabb>& boxes);
    bool empty() const { return nodes_.empty(); }

    // Visits the items whose boxes pass test(box); visit(item) returns false
    // to stop.
    template <class Test, class Visit>
    void Query(Test&& test, Visit&& visit) const {
        if (nodes_.empty()) return;
        std::array<int, kMaxDepth> stack;
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const TreeNode& n = nodes_[size_t(stack[--top])];
            if (!test(n.box)) continue;
            if (n.item >= 0) {
                if (!visit(n.item)) return;
                continue;
            }
            stack[top++] = n.right;
            stack[top++] = n.left;
        }
    }

    // Nearest-first walk for rays: enter(box) gives the entry distance or
    // empty; visit(item, bound) returns the new bound (items farther than
    // it are skipped; equal ones are still visited so ties can be ruled).
    template <class Enter, class Visit>
    void Nearest(float bound, Enter&& enter, Visit&& visit) const {
        if (nodes_.empty()) return;
        struct Entry {
            int node;
            float t;
        };
        std::array<Entry, kMaxDepth> stack;
        int top = 0;
        if (auto t = enter(nodes_[0].box)) stack[top++] = {0, *t};
        while (top > 0) {
            const Entry e = stack[--top];
            if (e.t > bound) continue;
            const TreeNode& n = nodes_[size_t(e.node)];
            if (n.item >= 0) {
                bound = visit(n.item, bound);
                continue;
            }
            const auto tl = enter(nodes_[size_t(n.left)].box);
            const auto tr = enter(nodes_[size_t(n.right)].box);
            // Push the farther first so the nearer is walked first.
            if (tl && tr) {
                const bool leftFirst = *tl <= *tr;
                stack[top++] = leftFirst ? Entry{n.right, *tr} : Entry{n.left, *tl};
                stack[top++] = leftFirst ? Entry{n.left, *tl} : Entry{n.right, *tr};
            } else if (tl) {
                stack[top++] = {n.left, *tl};
            } else if (tr) {
                stack[top++] = {n.right, *tr};
            }
        }
    }

  private:
    // Median splits keep the depth near log2(count) + 1.
    static constexpr int kMaxDepth = 128;
    struct TreeNode {
        Aabb box;
        int left = -1, right = -1;
        int item = -1;  // a leaf's item, else -1
    };
    int BuildRange(std::vector<int>& items, const std::vector<Aabb>& boxes, size_t begin,
                   size_t end);

    std::vector<TreeNode> nodes_;
};

}  // namespace engine
