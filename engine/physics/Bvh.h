#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Aabb.h"

namespace engine {

// A bounding-volume tree over numbered items (small non-negative ids):
// built top down by median splits on the longest axis for a bulk load,
// then kept balanced under single inserts, removals and moves (a leaf goes
// beside the sibling that grows the tree least; heights are evened by
// rotations), so a change costs about log(count). Queries walk it with a
// fixed stack and allocate nothing.
class Bvh {
  public:
    // Replaces the tree with these items.
    void Build(const std::vector<std::pair<int, Aabb>>& items);
    void Insert(int item, const Aabb& box);
    void Remove(int item);
    // Inserts the item when it is not in the tree.
    void Update(int item, const Aabb& box);
    // Many items moved at once: new boxes for items in the tree, then one
    // Refit keeps the shape and recomputes every box above them.
    void SetLeafBox(int item, const Aabb& box) { nodes_[size_t(leafOf_[size_t(item)])].box = box; }
    void Refit();
    bool Contains(int item) const {
        return item >= 0 && size_t(item) < leafOf_.size() && leafOf_[size_t(item)] >= 0;
    }
    bool empty() const { return root_ < 0; }
    int height() const { return root_ < 0 ? 0 : nodes_[size_t(root_)].height + 1; }

    // Visits the items whose boxes pass test(box); visit(item) returns false
    // to stop.
    template <class Test, class Visit>
    void Query(Test&& test, Visit&& visit) const {
        if (root_ < 0) return;
        std::array<int, kMaxDepth> stack;
        int top = 0;
        stack[top++] = root_;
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
        if (root_ < 0) return;
        struct Entry {
            int node;
            float t;
        };
        std::array<Entry, kMaxDepth> stack;
        int top = 0;
        if (auto t = enter(nodes_[size_t(root_)].box)) stack[top++] = {root_, *t};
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
    // Balanced heights keep the depth under 1.45 log2(count) + 2.
    static constexpr int kMaxDepth = 128;
    struct TreeNode {
        Aabb box;
        int parent = -1, left = -1, right = -1;
        int item = -1;  // a leaf's item, else -1
        int height = 0;
    };
    int Allocate();
    void Release(int node);
    int BuildRange(std::vector<std::pair<int, Aabb>>& items, size_t begin, size_t end);
    void InsertLeaf(int leaf);
    void RemoveLeaf(int leaf);
    void Fix(int node);
    void Retrace(int node);
    int Balance(int node);
    int RotateUp(int node, bool right);
    void ReplaceChild(int parent, int from, int to);

    std::vector<TreeNode> nodes_;
    std::vector<int> free_;
    std::vector<int> leafOf_;  // by item, -1 when absent
    int root_ = -1;
    std::vector<std::pair<int, bool>> refitStack_;  // kept so refits allocate once
};

}  // namespace engine
