/*
 * Checks how a node's local position, rotation and scale combine with its parent's into world
 * values, and how the tree of scene objects is reordered and guarded against cycles. The tests
 * link the fixture's two objects with SetParent, whose second argument chooses whether the world
 * placement or the local values survive the move. Vectors are compared within 1e-4, because
 * rotations leave small rounding errors.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class NodeTest : public ::testing::Test {
  protected:
    Player player;
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child");
};

TEST_F(NodeTest, WorldFromLocalThroughParent) {
    Node* p = parent->node();
    p->SetLocalPosition({10, 0, 0});
    p->SetLocalEulerAngles({0, 90, 0});  // +z turns towards +x
    p->SetLocalScale({2, 2, 2});
    child->SetParent(parent, false);
    child->node()->SetLocalPosition({0, 0, 1});
    // The child's offset is scaled to (0,0,2), turned to (2,0,0), then moved by (10,0,0).
    ExpectNear(child->node()->position(), {12, 0, 0});
    ExpectNear(child->node()->forward(), {1, 0, 0});
    ExpectNear(child->node()->lossyScale(), {2, 2, 2});
    ExpectNear(p->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(p->TransformDirection({0, 0, 1}), {1, 0, 0});
}

TEST_F(NodeTest, ReparentingKeepsWorldPlacementWhenAsked) {
    parent->node()->SetLocalPosition({5, 5, 0});
    parent->node()->SetLocalEulerAngles({0, 0, 90});
    child->node()->SetLocalPosition({1, 0, 0});

    child->SetParent(parent, true);
    ExpectNear(child->node()->position(), {1, 0, 0});
    // The world offset (1,0) - (5,5) = (-4,-5), turned back by 90 about z, gives (-5,4).
    ExpectNear(child->node()->localPosition(), {-5, 4, 0});
    ExpectNear(child->node()->eulerAngles(), {0, 0, 0});

    child->SetParent(nullptr, false);
    ExpectNear(child->node()->position(), {-5, 4, 0});
    child->SetParent(parent, false);
    ExpectNear(child->node()->position(), {1, 0, 0});  // (-5,4) turned 90 about z, plus (5,5)
}

TEST_F(NodeTest, EulerReadsBackNormalised) {
    child->node()->SetLocalEulerAngles({-30, 370, 0});
    // Angles read back wrapped into one turn: -30 + 360 = 330 and 370 - 360 = 10.
    ExpectNear(child->node()->localEulerAngles(), {330, 10, 0});
}

TEST_F(NodeTest, SiblingOrderAndCycles) {
    auto* a = SceneObject::Create("a", parent);
    auto* b = SceneObject::Create("b", parent);
    auto* c = SceneObject::Create("c", parent);
    c->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), c);
    // The order is now c, a, b; moving a to the end makes it c, b, a.
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetAsLastSibling();
    EXPECT_EQ(parent->GetChild(2), a);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    EXPECT_FALSE(parent->SetParent(b));  // would make a cycle
    EXPECT_EQ(parent->node()->Find("c"), c->node());
}

}  // namespace
}  // namespace engine
