/*
 * Builds a binary tree of bounding boxes in one flat array and refits it when the boxes change.
 * Build halves the items until each leaf holds one; Refit recomputes the boxes but keeps the
 * tree's shape, so it needs boxes indexed as they were for Build.
 */
#include "engine/physics/Bvh.h"

#include <algorithm>
#include <numeric>

namespace engine {

void Bvh::Build(const std::vector<Aabb>& boxes) {
    nodes_.clear();
    if (boxes.empty()) return;
    // n leaves need n - 1 inner nodes, so room for 2n avoids reallocation.
    nodes_.reserve(boxes.size() * 2);
    std::vector<int> items(boxes.size());
    std::iota(items.begin(), items.end(), 0);
    BuildRange(items, boxes, 0, items.size());
}

int Bvh::BuildRange(std::vector<int>& items, const std::vector<Aabb>& boxes, size_t begin,
                    size_t end) {
    // A parent takes its slot before its children, which puts the root at 0 and gives Refit its
    // order.
    const int index = int(nodes_.size());
    nodes_.emplace_back();
    if (end - begin == 1) {
        nodes_[size_t(index)].box = boxes[size_t(items[begin])];
        nodes_[size_t(index)].item = items[begin];
        return index;
    }
    Aabb centres;
    for (size_t i = begin; i < end; ++i) centres.Add(boxes[size_t(items[i])].center());
    const Vector3 extent = centres.max - centres.min;
    const int axis =
        extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
    // Splitting by count, 5 items into 2 and 3, leaves neither side empty even when all centres
    // coincide, so the recursion ends.
    const size_t mid = begin + (end - begin) / 2;
    std::nth_element(items.begin() + long(begin), items.begin() + long(mid),
                     items.begin() + long(end), [&](int a, int b) {
                         return boxes[size_t(a)].center()[axis] < boxes[size_t(b)].center()[axis];
                     });
    const int left = BuildRange(items, boxes, begin, mid);
    const int right = BuildRange(items, boxes, mid, end);
    TreeNode& n = nodes_[size_t(index)];
    n.left = left;
    n.right = right;
    n.box = nodes_[size_t(left)].box;
    n.box.Add(nodes_[size_t(right)].box);
    return index;
}

void Bvh::Refit(const std::vector<Aabb>& boxes) {
    // Children always come after their parent, so a reverse walk sees them first.
    for (size_t i = nodes_.size(); i-- > 0;) {
        TreeNode& n = nodes_[i];
        if (n.item >= 0) {
            n.box = boxes[size_t(n.item)];
        } else {
            n.box = nodes_[size_t(n.left)].box;
            n.box.Add(nodes_[size_t(n.right)].box);
        }
    }
}

}  // namespace engine
