/*
 * Checks the arithmetic that ties a rectangle's anchors, pivot, size delta and anchored position
 * to its size, local position and edges. Each test starts from the same stretched child in a
 * parent with an off-centre pivot, writes one of these values and checks which others follow and
 * which stay. The expected numbers come from the parent's rectangle, x from -100 to 300 and y from
 * -100 to 100 around its pivot.
 */
#include "engine/ui/RectNode.h"

#include "UiTestScene.h"

namespace engine::test {
namespace {

class RectNodeTest : public UiTestScene {
  protected:
    RectNode* parent = MakeRect("parent", nullptr, {400, 200});
    RectNode* child = MakeRect("child", parent->sceneObject());

    void SetUp() override {
        // Off centre on purpose in x: a formula that forgets the parent's pivot would be wrong by
        // 100.
        parent->SetPivot({0.25f, 0.5f});
        // Stretched with margins: the case most formulas meet.
        child->SetAnchorMin({0, 0});
        child->SetAnchorMax({1, 1});
        child->SetSizeDelta({-20, -40});
        child->SetAnchoredPosition({10, 5});
    }
};

TEST_F(RectNodeTest, SizePositionAndOffsetsFromAnchors) {
    ExpectNear(child->size(), {380, 160});
    ExpectNear(child->localPosition(), {110, 5, 0});  // -0.25*400 + 400*0.5 + 10
    EXPECT_EQ(child->rect(), Rect(-190, -80, 380, 160));
    // Offsets run from each anchor corner to the matching corner of the child: 10 + 20 / 2 = 20
    // and 5 + 40 / 2 = 25 at the lower left.
    ExpectNear(child->offsetMin(), {20, 25});
    ExpectNear(child->offsetMax(), {0, -15});

    // Anchored to the top centre with a top-left pivot.
    RectNode* badge = MakeRect("badge", parent->sceneObject(), {50, 30});
    badge->SetAnchorMin({0.5f, 1});
    badge->SetAnchorMax({0.5f, 1});
    badge->SetPivot({0, 1});
    badge->SetAnchoredPosition({0, -10});
    ExpectNear(badge->localPosition(), {100, 90, 0});
    EXPECT_EQ(badge->rect(), Rect(0, -30, 50, 30));
}

TEST_F(RectNodeTest, MovingOneEdgeKeepsTheOther) {
    // The left edge moves in by 10, so the width shrinks by 10 and the centred pivot moves by half
    // of that, from 10 to 15.
    child->SetOffsetMin({30, 25});
    ExpectNear(child->sizeDelta(), {-30, -40});
    ExpectNear(child->anchoredPosition(), {15, 5});
    ExpectNear(child->offsetMax(), {0, -15});

    child->SetOffsetMax({-10, -15});
    ExpectNear(child->sizeDelta(), {-40, -40});
    ExpectNear(child->anchoredPosition(), {10, 5});
    ExpectNear(child->offsetMin(), {30, 25});
}

TEST_F(RectNodeTest, AnchorsAndPivotKeepPositionAndSizeDelta) {
    // The anchored position is kept, so the rectangle itself moves: its reference point is now the
    // parent's lower left corner, and -100 + 10 = -90, -100 + 5 = -95.
    child->SetPivot({0, 0});
    ExpectNear(child->anchoredPosition(), {10, 5});
    ExpectNear(child->sizeDelta(), {-20, -40});
    ExpectNear(child->localPosition(), {-90, -95, 0});
    EXPECT_EQ(child->rect(), Rect(0, 0, 380, 160));

    child->SetSizeWithCurrentAnchors(Axis::Horizontal, 300);
    // The anchors span the parent's whole 400, so a width of 300 needs a delta of 300 - 400.
    EXPECT_FLOAT_EQ(child->sizeDelta().x, -100);
    EXPECT_FLOAT_EQ(child->size().x, 300);
}

TEST_F(RectNodeTest, ChildrenFollowAResizedParent) {
    parent->SetSizeDelta({600, 200});
    ExpectNear(child->size(), {580, 160});
    ExpectNear(child->localPosition(), {-150 + 300 + 10, 5, 0});
}

TEST_F(RectNodeTest, LocalPositionWritesBackThroughTheAnchors) {
    child->SetLocalPosition({0, 0, 7});
    // The anchor reference is the parent's centre, at x = 100 from its pivot, so a local x of 0 is
    // stored as -100. The depth has no anchor and is kept as given.
    ExpectNear(child->anchoredPosition(), {-100, 0});
    ExpectNear(child->localPosition(), {0, 0, 7});

    parent->SetLocalPosition({1000, 0, 0});
    auto corners = child->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    ExpectNear(corners[0], {1000 - 190, -80, 7});
    ExpectNear(corners[2], {1000 + 190, 80, 7});
}

TEST_F(RectNodeTest, InsetFromParentEdge) {
    child->SetInsetAndSizeFromParentEdge(RectEdge::Right, 10, 50);
    // Right edge 10 inside the parent's right edge (parent x range -100 .. 300).
    const float right = child->localPosition().x + child->rect().xMax();
    // The parent's right edge at 300 less the inset of 10.
    EXPECT_NEAR(right, 290, 1e-3f);
    EXPECT_FLOAT_EQ(child->size().x, 50);
}

TEST_F(RectNodeTest, SwappingANodeKeepsThePlacement) {
    SceneObject* plain = SceneObject::Create("plain", parent->sceneObject());
    plain->node()->SetLocalPosition({12, 34, 0});
    auto* rect = plain->UseNode<RectNode>();
    ExpectNear(rect->localPosition(), {12, 34, 0});
}

}  // namespace
}  // namespace engine::test
