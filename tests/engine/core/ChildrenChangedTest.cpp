/*
 * Counts how often a component hears that its object's children changed. The watcher records each
 * call and the child count at that moment, and the test compares them after every player.Frame().
 * Calls are delivered only within a frame, so changes made between two frames merge into one.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"

namespace engine::test {
namespace {

class ChildWatcher : public Behaviour {
  public:
    std::string_view TypeName() const override { return "ChildWatcher"; }
    int calls = 0;
    size_t childrenSeen = 0;

  protected:
    void OnChildrenChanged() override {
        ++calls;
        childrenSeen = sceneObject()->childCount();
    }
};

class ChildrenChangedTest : public ::testing::Test {
  protected:
    Player player;
};

TEST_F(ChildrenChangedTest, EachKindOfChangeIsReportedOncePerBatchInTheFrame) {
    SceneObject* parent = SceneObject::Create("parent");
    auto* watcher = parent->AddComponent<ChildWatcher>();
    SceneObject* other = SceneObject::Create("other");
    player.Frame();
    EXPECT_EQ(watcher->calls, 0);

    // Three additions in one batch: one call, never inside SetParent.
    SceneObject* a = SceneObject::Create("a", parent);
    SceneObject* b = SceneObject::Create("b");
    b->SetParent(parent);
    SceneObject::Create("c", parent);
    EXPECT_EQ(watcher->calls, 0);
    player.Frame();
    EXPECT_EQ(watcher->calls, 1);
    EXPECT_EQ(watcher->childrenSeen, 3u);
    player.Frame();
    EXPECT_EQ(watcher->calls, 1);

    // Each change gets its own frame and must add exactly one call. The order matters: a is
    // destroyed last because earlier steps use it, and with b moved away only c remains.
    const std::vector<std::function<void()>> changes = {
        [&] { a->SetSiblingIndex(2); },
        [&] { a->SetActive(false); },
        [&] { b->SetParent(other); },
        [&] { Object::DestroyImmediate(a); },
    };
    int expected = 1;
    for (const auto& change : changes) {
        change();
        player.Frame();
        EXPECT_EQ(watcher->calls, ++expected);
    }
    EXPECT_EQ(watcher->childrenSeen, 1u);

    // Not while its own object is inactive.
    parent->SetActive(false);
    // The object is inactive, so this addition must leave the count alone.
    SceneObject::Create("d", parent);
    player.Frame();
    EXPECT_EQ(watcher->calls, expected);
}

}  // namespace
}  // namespace engine::test
