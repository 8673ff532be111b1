/*
 * Puts a Bvh through thousands of random changes beside a plain map of the same boxes, and
 * compares its queries with a scan of that map. The map is the reference, so each change must
 * reach both. After the changes the tree's height is checked against a logarithmic bound, and the
 * tree is emptied item by item.
 */
#include "engine/physics/Bvh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>

namespace engine {
namespace {

Aabb Box(Vector3 centre, float half) {
    Aabb b;
    b.Add(centre - Vector3(half, half, half));
    b.Add(centre + Vector3(half, half, half));
    return b;
}

std::set<int> Found(const Bvh& tree, const Aabb& query) {
    std::set<int> found;
    // The handler returns true for each item so the walk goes on; the result must hold the full
    // set of overlaps.
    tree.Query([&](const Aabb& b) { return b.Overlaps(query); },
               [&](int item) {
                   found.insert(item);
                   return true;
               });
    return found;
}

// Single inserts, removals and moves in any mix answer as a scan does and
// keep the tree shallow, whether it started from a bulk build or empty.
TEST(BvhTest, IncrementalChangesMatchAScanAndStayBalanced) {
    for (const bool bulkStart : {true, false}) {
        // A fixed seed repeats the same sequence on each run, so a reported step can be
        // reproduced.
        std::mt19937 rng(77);
        std::uniform_real_distribution<float> pos(-100, 100), half(0.1f, 4);
        std::map<int, Aabb> live;
        Bvh tree;
        std::vector<std::pair<int, Aabb>> initial;
        for (int i = 0; i < 2000; ++i)
            initial.emplace_back(i, Box({pos(rng), pos(rng), 0}, half(rng)));
        if (bulkStart) {
            tree.Build(initial);
        } else {
            // Sorted inserts are the worst order for an unbalanced tree.
            std::sort(initial.begin(), initial.end(),
                      [](const auto& a, const auto& b) { return a.second.min.x < b.second.min.x; });
            for (const auto& [item, box] : initial) tree.Insert(item, box);
        }
        for (const auto& [item, box] : initial) live[item] = box;
        for (int step = 0; step < 6000; ++step) {
            // Ids run to 2499 but only 0 to 1999 exist at the start, so removals, inserts and
            // updates meet both present and absent items. An insert of a present id must replace
            // its box, and an update of an absent one must add it.
            const int item = int(rng() % 2500);
            if (step % 1000 == 999) {
                // Everything moves at once: boxes set in place, one refit.
                for (auto& [id, box] : live) {
                    box = Box({pos(rng), pos(rng), 0}, half(rng));
                    tree.SetLeafBox(id, box);
                }
                tree.Refit();
            }
            switch (rng() % 3) {
                case 0:
                    tree.Remove(item);
                    live.erase(item);
                    break;
                case 1:
                    tree.Insert(item, live[item] = Box({pos(rng), pos(rng), 0}, half(rng)));
                    break;
                default:
                    tree.Update(item, live[item] = Box({pos(rng), pos(rng), 0}, half(rng)));
            }
            // Compares at steps 0, 500, 1000 and so on, with 20 queries each time, as a scan after
            // each step would be slow.
            if (step % 500 != 0) continue;
            for (int q = 0; q < 20; ++q) {
                const Aabb query = Box({pos(rng), pos(rng), 0}, 10);
                std::set<int> expected;
                for (const auto& [id, box] : live) {
                    if (box.Overlaps(query)) expected.insert(id);
                }
                ASSERT_EQ(Found(tree, query), expected) << "step " << step;
            }
        }
        // The bound is that of a height-balanced binary tree, about 1.44 log2 n, with a little
        // slack. For 2048 items: 1.45 * 11 = 15.95, cut to 15, plus 2 gives 17.
        EXPECT_LE(tree.height(), int(1.45 * std::log2(double(live.size()))) + 2);
        for (const auto& [id, box] : live) EXPECT_TRUE(tree.Contains(id));
        for (const auto& [id, box] : live) tree.Remove(id);
        EXPECT_TRUE(tree.empty());
    }
}

}  // namespace
}  // namespace engine
