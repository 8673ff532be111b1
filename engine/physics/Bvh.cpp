#include "engine/physics/Bvh.h"

#include <algorithm>

namespace engine {

namespace {

Aabb Union(const Aabb& a, const Aabb& b) {
    Aabb u = a;
    u.Add(b);
    return u;
}

// Surface area plus a little of the edges, so flat (2D) and thin boxes
// still compare.
float Cost(const Aabb& b) {
    const Vector3 e = b.max - b.min;
    return e.x * e.y + e.y * e.z + e.z * e.x + 1e-3f * (e.x + e.y + e.z);
}

}  // namespace

int Bvh::Allocate() {
    if (free_.empty()) {
        nodes_.emplace_back();
        return int(nodes_.size() - 1);
    }
    const int n = free_.back();
    free_.pop_back();
    nodes_[size_t(n)] = TreeNode{};
    return n;
}

void Bvh::Release(int node) {
    nodes_[size_t(node)] = TreeNode{};
    free_.push_back(node);
}

void Bvh::Build(const std::vector<std::pair<int, Aabb>>& items) {
    nodes_.clear();
    free_.clear();
    leafOf_.clear();
    root_ = -1;
    if (items.empty()) return;
    nodes_.reserve(items.size() * 2);
    auto work = items;
    root_ = BuildRange(work, 0, work.size());
}

int Bvh::BuildRange(std::vector<std::pair<int, Aabb>>& items, size_t begin, size_t end) {
    const int index = Allocate();
    if (end - begin == 1) {
        const auto& [item, box] = items[begin];
        nodes_[size_t(index)].box = box;
        nodes_[size_t(index)].item = item;
        if (leafOf_.size() <= size_t(item)) leafOf_.resize(size_t(item) + 1, -1);
        leafOf_[size_t(item)] = index;
        return index;
    }
    Aabb centres;
    for (size_t i = begin; i < end; ++i) centres.Add(items[i].second.center());
    const Vector3 extent = centres.max - centres.min;
    const int axis =
        extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
    const size_t mid = begin + (end - begin) / 2;
    std::nth_element(items.begin() + long(begin), items.begin() + long(mid),
                     items.begin() + long(end), [&](const auto& a, const auto& b) {
                         return a.second.center()[axis] < b.second.center()[axis];
                     });
    const int left = BuildRange(items, begin, mid);
    const int right = BuildRange(items, mid, end);
    TreeNode& n = nodes_[size_t(index)];
    n.left = left;
    n.right = right;
    nodes_[size_t(left)].parent = index;
    nodes_[size_t(right)].parent = index;
    Fix(index);
    return index;
}

void Bvh::Insert(int item, const Aabb& box) {
    if (Contains(item)) {
        Update(item, box);
        return;
    }
    const int leaf = Allocate();
    nodes_[size_t(leaf)].box = box;
    nodes_[size_t(leaf)].item = item;
    if (leafOf_.size() <= size_t(item)) leafOf_.resize(size_t(item) + 1, -1);
    leafOf_[size_t(item)] = leaf;
    InsertLeaf(leaf);
}

void Bvh::Remove(int item) {
    if (!Contains(item)) return;
    const int leaf = leafOf_[size_t(item)];
    RemoveLeaf(leaf);
    Release(leaf);
    leafOf_[size_t(item)] = -1;
}

void Bvh::Update(int item, const Aabb& box) {
    if (!Contains(item)) {
        Insert(item, box);
        return;
    }
    const int leaf = leafOf_[size_t(item)];
    RemoveLeaf(leaf);
    nodes_[size_t(leaf)].box = box;
    InsertLeaf(leaf);
}

void Bvh::Refit() {
    if (root_ < 0) return;
    // Post-order without recursion: a node is fixed after both children.
    auto& stack = refitStack_;
    stack.assign(1, {root_, false});
    while (!stack.empty()) {
        auto [node, childrenDone] = stack.back();
        stack.pop_back();
        if (nodes_[size_t(node)].item >= 0) continue;
        if (childrenDone) {
            Fix(node);
            continue;
        }
        stack.push_back({node, true});
        stack.push_back({nodes_[size_t(node)].left, false});
        stack.push_back({nodes_[size_t(node)].right, false});
    }
}

void Bvh::InsertLeaf(int leaf) {
    if (root_ < 0) {
        root_ = leaf;
        nodes_[size_t(leaf)].parent = -1;
        return;
    }
    const Aabb box = nodes_[size_t(leaf)].box;
    // Walk down while going deeper is cheaper than pairing here.
    int at = root_;
    while (nodes_[size_t(at)].item < 0) {
        const TreeNode& n = nodes_[size_t(at)];
        const float combined = Cost(Union(n.box, box));
        const float here = 2 * combined;
        const float inherited = 2 * (combined - Cost(n.box));
        const auto descend = [&](int child) {
            const TreeNode& c = nodes_[size_t(child)];
            const float grown = Cost(Union(c.box, box));
            return inherited + (c.item >= 0 ? grown : grown - Cost(c.box));
        };
        const float left = descend(n.left);
        const float right = descend(n.right);
        if (here < left && here < right) break;
        at = left <= right ? n.left : n.right;
    }
    const int sibling = at;
    const int oldParent = nodes_[size_t(sibling)].parent;
    const int parent = Allocate();
    nodes_[size_t(parent)].parent = oldParent;
    nodes_[size_t(parent)].left = sibling;
    nodes_[size_t(parent)].right = leaf;
    nodes_[size_t(sibling)].parent = parent;
    nodes_[size_t(leaf)].parent = parent;
    if (oldParent < 0) {
        root_ = parent;
    } else {
        ReplaceChild(oldParent, sibling, parent);
    }
    Retrace(parent);
}

void Bvh::RemoveLeaf(int leaf) {
    if (leaf == root_) {
        root_ = -1;
        return;
    }
    const int parent = nodes_[size_t(leaf)].parent;
    const int grand = nodes_[size_t(parent)].parent;
    const int sibling = nodes_[size_t(parent)].left == leaf ? nodes_[size_t(parent)].right
                                                            : nodes_[size_t(parent)].left;
    nodes_[size_t(sibling)].parent = grand;
    if (grand < 0) {
        root_ = sibling;
    } else {
        ReplaceChild(grand, parent, sibling);
    }
    Release(parent);
    nodes_[size_t(leaf)].parent = -1;
    if (grand >= 0) Retrace(grand);
}

void Bvh::ReplaceChild(int parent, int from, int to) {
    TreeNode& p = nodes_[size_t(parent)];
    (p.left == from ? p.left : p.right) = to;
}

void Bvh::Fix(int node) {
    TreeNode& n = nodes_[size_t(node)];
    const TreeNode& l = nodes_[size_t(n.left)];
    const TreeNode& r = nodes_[size_t(n.right)];
    n.box = Union(l.box, r.box);
    n.height = 1 + std::max(l.height, r.height);
}

void Bvh::Retrace(int node) {
    for (int at = node; at >= 0; at = nodes_[size_t(at)].parent) {
        at = Balance(at);
        Fix(at);
    }
}

int Bvh::Balance(int node) {
    const TreeNode& n = nodes_[size_t(node)];
    if (n.item >= 0 || n.height < 2) return node;
    const int lean = nodes_[size_t(n.right)].height - nodes_[size_t(n.left)].height;
    if (lean > 1) return RotateUp(node, true);
    if (lean < -1) return RotateUp(node, false);
    return node;
}

// The taller child rises into the node's place; of its two children it
// keeps the taller and hands the other down.
int Bvh::RotateUp(int node, bool right) {
    const int child = right ? nodes_[size_t(node)].right : nodes_[size_t(node)].left;
    const int f = nodes_[size_t(child)].left;
    const int g = nodes_[size_t(child)].right;
    const int parent = nodes_[size_t(node)].parent;
    nodes_[size_t(child)].parent = parent;
    if (parent < 0) {
        root_ = child;
    } else {
        ReplaceChild(parent, node, child);
    }
    nodes_[size_t(node)].parent = child;
    const bool keepF = nodes_[size_t(f)].height > nodes_[size_t(g)].height;
    const int keep = keepF ? f : g;
    const int give = keepF ? g : f;
    if (right) {
        nodes_[size_t(child)].left = node;
        nodes_[size_t(child)].right = keep;
        nodes_[size_t(node)].right = give;
    } else {
        nodes_[size_t(child)].right = node;
        nodes_[size_t(child)].left = keep;
        nodes_[size_t(node)].left = give;
    }
    nodes_[size_t(give)].parent = node;
    Fix(node);
    Fix(child);
    return child;
}

}  // namespace engine
