/*
 * Tests a scroll view that comes to rest with one of its items centred on an align target. Build
 * lays out a view with known item positions; the tests then play frames, send pointer events or
 * call the drag handlers, and compare the content's position, the item edges and the calls
 * recorded by the scripts. Calls() hands over what was recorded and starts afresh, so a bare
 * Calls() throws away what a setup step produced. A frame is played after Build before edges or
 * positions are read, since the first alignment happens there.
 */
#include "client/ui/widgets/UIScrollView.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/events/PointerEventData.h"
#include "tests/client/ui/widgets/ListsFixture.h"

namespace client::testing {
namespace {

using Calls_ = std::vector<std::string>;

// A 300 x 120 (or 120 x 300) view whose content lines up count items of 100
// with spacing 20 and padding 10 before, 30 after, and an align target of
// 100 x 100 at the view's centre.
class UIScrollViewTest : public ListsFixture {
  protected:
    UIScrollView* Build(bool horizontal, int count, ItemAlignTo mode = ItemAlignTo::Target) {
        // Ten items, for example, give 10 + 1000 + 180 + 30 = 1220, so the items and paddings fill
        // the content exactly.
        const float W = 10 + 100.0f * float(count) + 20.0f * float(count - 1) + 30;
        scroll = horizontal ? MakeView({300, 120}, {W, 100}, true)
                            : MakeView({120, 300}, {100, W}, false);
        engine::HorizontalOrVerticalLayoutGroup* layout;
        if (horizontal) {
            layout = content->sceneObject()->AddComponent<engine::HorizontalLayoutGroup>();
            layout->SetPadding({10, 30, 0, 0});
        } else {
            layout = content->sceneObject()->AddComponent<engine::VerticalLayoutGroup>();
            layout->SetPadding({0, 0, 10, 30});
        }
        layout->SetSpacing(20);
        // With child control and expansion off, the items keep their 100 x 100 size and fixed
        // spacing even when a test makes the content larger than they need.
        layout->SetChildControlWidth(false);
        layout->SetChildControlHeight(false);
        layout->SetChildForceExpandWidth(false);
        layout->SetChildForceExpandHeight(false);
        for (int i = 0; i < count; ++i)
            Rect("Item" + std::to_string(i), content->sceneObject(), {100, 100});
        // The target hangs on the view, not on the content, so it stays put while the content
        // slides past it.
        target = Rect("Target", scroll->sceneObject(), {100, 100});
        scroll->alignTarget = target;
        scroll->alignTo = mode;
        return scroll;
    }
    float X() const { return content->anchoredPosition().x; }
    engine::PointerEventData Pointer(engine::PointerButton button) const {
        engine::PointerEventData data;
        data.button = button;
        data.position = kCentre;
        return data;
    }

    UIScrollView* scroll = nullptr;
    engine::RectNode* target = nullptr;
};

TEST_F(UIScrollViewTest, EdgesOfAKnownLayoutBothWays) {
    // W = 620: n = int((620 + 20 - 40) / 120 + 0.5) = 5, edges 0 .. 7.
    const std::vector<float> horizontal{0, 10, 120, 240, 360, 480, 590, 620};
    for (bool h : {true, false}) {
        SCOPED_TRACE(h ? "horizontal" : "vertical");
        Build(h, 5);
        player.Frame();
        std::vector<float> expected = horizontal;
        if (!h) {
            // Vertical edges run downwards into negative values; the first one becomes -0, which
            // still compares equal to 0.
            for (float& e : expected) e = -e;
        }
        EXPECT_EQ(scroll->itemAlignEdges(), expected);
        // Switched over to free movement for the glide.
        EXPECT_EQ(scroll->movementType(), engine::ScrollRect::MovementType::Unrestricted);
        scroll->sceneObject()->SetActive(false);
        // The next direction builds its own view in the same scene, so the old one has to be gone
        // at once, not at the end of a frame.
        engine::Object::DestroyImmediate(scroll->sceneObject());
    }
}

TEST_F(UIScrollViewTest, ANewTargetViewCentresItemZeroOnItsFirstFrame) {
    Build(true, 5);
    player.Frame();
    // Align point 150 from the content's start; item 0's centre is at 60.
    EXPECT_FLOAT_EQ(X(), 90);
    EXPECT_EQ(Calls(), Calls_{"56 0"});
    player.RunFrames(3);
    EXPECT_TRUE(Calls().empty());

    // Index and animation flag already current: nothing.
    scroll->SetAlignItemIndex(0, false);
    player.Frame();
    EXPECT_TRUE(Calls().empty());
    scroll->SetAlignItemIndex(2, false);
    player.Frame();
    // Item 2's centre is the middle of its edges 240 and 360, that is 300, so the content rests at
    // 150 - 300 = -150.
    EXPECT_FLOAT_EQ(X(), 150 - (240 + 360) / 2.0f);
    EXPECT_EQ(Calls(), Calls_{"56 2"});
}

TEST_F(UIScrollViewTest, ResizeByTenKeepsTheEdgesByElevenRebuildsThem) {
    Build(true, 5);
    player.Frame();
    content->SetSizeDelta({630, 100});
    player.Frame();
    EXPECT_EQ(scroll->itemAlignEdges().back(), 620);
    // Only 1 more than the frame before, but 11 more than the 620 the edges were built for: the
    // change is measured from the last rebuild, so small steps add up.
    content->SetSizeDelta({631, 100});
    player.Frame();
    EXPECT_EQ(scroll->itemAlignEdges().back(), 631);
}

TEST_F(UIScrollViewTest, AFlingEndsCentredWhereInertiaWouldHaveStopped) {
    // The same drag on a plain scroll rectangle first.
    Build(true, 10, ItemAlignTo::None);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    player.Frame();
    content->SetAnchoredPosition({90, 0});  // where the aligned view starts
    player.Frame();
    // Shared by both views so that they get the same release: four moves of 40, 160 to the left in
    // total.
    auto drag = [this] {
        Down({0, 0});
        for (int i = 1; i <= 4; ++i) Move({-40.0f * float(i), 0});
        Up({-160, 0});
    };
    drag();
    for (int i = 0; i < 600 && scroll->velocity() != engine::Vector2::zero; ++i) player.Frame();
    const float stop = X();
    // The drag alone can bring the content no further than 90 - 160 = -70, so a stop below -200
    // shows that inertia carried on from there.
    ASSERT_LT(stop, -200);
    // Item j's centre lies at 60 + 120 j; the inner edges lie mid-spacing.
    const int expected = std::clamp(int(std::floor((150 - stop - 10 + 10) / 120)), 0, 9);
    engine::Object::DestroyImmediate(scroll->sceneObject());

    Build(true, 10);
    player.Frame();
    Calls();
    drag();
    // A stop at -300, for example, puts 450 under the align point, which is item 3; its centre is
    // at 420, so the aim is 150 - 420 = -270.
    const float aim = 150 - (60 + 120.0f * float(expected));
    float last = X();
    bool finished = false;
    for (int i = 0; i < 600 && !finished; ++i) {
        player.Frame();
        // A glide from the release velocity, never more than 1 past its aim.
        ASSERT_GE(X(), aim - 1) << "frame " << i;
        // The first frame cannot end the loop, so isClosing is believed only from the second one
        // on.
        finished = !scroll->isClosing() && i > 0;
        last = X();
    }
    EXPECT_FLOAT_EQ(last, aim);
    EXPECT_EQ(Calls(), (Calls_{"51 0", "51 2", "56 " + std::to_string(expected)}));
}

TEST_F(UIScrollViewTest, AReleaseWithoutVelocityGlidesFromAThousandth) {
    Build(true, 5);
    player.Frame();
    content->SetAnchoredPosition({30, 0});
    engine::PointerEventData data = Pointer(engine::PointerButton::Left);
    scroll->OnBeginDrag(data);
    scroll->OnEndDrag(data);
    scroll->StopMovement();
    // SmoothDamp writes the new velocity back into v, so v holds the expected closing velocity
    // only after the call below. The 0.001 takes the place of the zero velocity that StopMovement
    // leaves.
    float v = 0.001f;
    const float expected = engine::Mathf::SmoothDamp(30, 90, v, scroll->elasticity(),
                                                     engine::Mathf::Infinity, float(kFrame));
    player.Frame();
    EXPECT_NEAR(X(), expected, 1e-3f);
    EXPECT_NEAR(scroll->closingVelocity.x, v, 1e-2f);
}

TEST_F(UIScrollViewTest, FittingContentWithFitClampNeitherMovesNorSpringsBack) {
    scroll = MakeView({300, 120}, {200, 100}, true);
    scroll->constractDragOnFit = true;
    player.Frame();
    Down({0, 0});
    for (int i = 1; i <= 5; ++i) Move({40.0f * float(i), 0});
    // Compared exactly: a pull of 200 must not shift the content by even a fraction.
    EXPECT_EQ(X(), 0);
    Up({200, 0});
    for (int i = 0; i < 20; ++i) {
        player.Frame();
        ASSERT_EQ(X(), 0);
    }
    // Without an align target the view is not switched to free movement, unlike the one in the
    // edge test.
    EXPECT_EQ(scroll->movementType(), engine::ScrollRect::MovementType::Elastic);
    EXPECT_FALSE(scroll->IsCanDrag());
}

TEST_F(UIScrollViewTest, DragEventsOnlyForThePrimaryButtonPositionsOnlyWhenAsked) {
    Build(true, 5, ItemAlignTo::None);
    player.Frame();
    Calls();
    engine::PointerEventData right = Pointer(engine::PointerButton::Right);
    scroll->OnBeginDrag(right);
    scroll->OnEndDrag(right);
    EXPECT_TRUE(Calls().empty());

    // Set before the first drag so that both drags run under the same script flag and differ only
    // in dragEventOn.
    vm.DoString("record52 = true", "positions");
    Down({0, 0});
    Move({-40, 0});
    Move({-80, 0});
    Up({-80, 0});
    EXPECT_EQ(Calls(), (Calls_{"51 0", "51 2"}));
    scroll->dragEventOn = true;
    Down({0, 0});
    Move({-40, 0});
    Move({-80, 0});
    const Calls_ calls = Calls();
    // Asserted because the next lines index the first two calls. Of the second only the code is
    // compared, as a position follows it.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "51 0");
    EXPECT_EQ(calls[1].rfind("52 ", 0), 0u) << calls[1];
}

}  // namespace
}  // namespace client::testing
