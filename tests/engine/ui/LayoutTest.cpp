/*
 * Checks where the layout groups place their children and which sizes they report, by laying out a
 * small container and comparing edges with sums worked out by hand. The fixture makes the
 * container and its numbered children, and turns pivot-based positions, where y grows upwards,
 * into distances from the container's top-left corner. The tests of the groups alone force a
 * rebuild after changing settings and before reading positions. The fitter test runs whole player
 * frames instead, and each of its stages starts from the sizes the previous one left behind.
 */
#include "UiTestScene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"

namespace engine::test {
namespace {

class LayoutTest : public UiTestScene {
  protected:
    RectNode* container = MakeRect("container", nullptr, {400, 100});

    // A preferred size left at -1 states no preference on that axis, so a test gives only the axis
    // it needs.
    RectNode* AddChild(Vector2 size, float preferredWidth = -1, float preferredHeight = -1) {
        RectNode* r = MakeRect("child" + std::to_string(container->childCount()),
                               container->sceneObject(), size);
        auto* e = r->sceneObject()->AddComponent<LayoutElement>();
        e->SetPreferredWidth(preferredWidth);
        e->SetPreferredHeight(preferredHeight);
        return r;
    }
    // Left and top edges in the container's space, whose top-left is (-w/2, h/2).
    Vector2 TopLeftOf(const RectNode* r) const {
        // Holds only while the container's pivot is at its centre, because local positions are
        // measured from that pivot. A left edge at -190 in a container 400 wide gives -190 + 200 =
        // 10.
        const Vector2 size = container->size();
        const float left = r->localPosition().x + r->rect().xMin() + size.x / 2;
        const float top = size.y / 2 - (r->localPosition().y + r->rect().yMax());
        return {left, top};
    }
    void Layout() { LayoutRebuilder::ForceRebuildLayoutImmediate(container); }
};

TEST_F(LayoutTest, HorizontalPaddingSpacingAlignmentAndChildControl) {
    auto* group = container->sceneObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetPadding({10, 20, 5, 5});
    group->SetSpacing(10);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    // The children keep their own height of 40, while their width of 1 gives way to the preferred
    // width.
    group->SetChildControlHeight(false);
    RectNode* a = AddChild({1, 40}, 50);
    RectNode* b = AddChild({1, 40}, 100);
    RectNode* c = AddChild({1, 40}, 50);

    Layout();
    EXPECT_FLOAT_EQ(group->preferredWidth(), 10 + 50 + 10 + 100 + 10 + 50 + 20);
    ExpectNear(TopLeftOf(a), {10, 5});
    ExpectNear(TopLeftOf(b), {70, 5});
    ExpectNear(TopLeftOf(c), {180, 5});
    ExpectNear(b->size(), {100, 40});  // widths controlled, heights kept

    group->SetChildAlignment(TextAnchor::MiddleCenter);
    Layout();
    // 150 left over: half of it before the row; the column centred in 5 + 90 + 5.
    ExpectNear(TopLeftOf(a), {85, 30});

    // The 150 left over is now shared out, 50 to each of the three children, so b grows from 100
    // to 150 and nothing remains for the alignment to shift.
    group->SetChildForceExpandWidth(true);
    Layout();
    ExpectNear(b->size(), {150, 40});
    ExpectNear(TopLeftOf(c), {10 + 100 + 10 + 150 + 10, 30});
}

TEST_F(LayoutTest, VerticalStacksFromTheTopAndStretchesAcross) {
    container->SetSizeDelta({200, 300});
    auto* group = container->sceneObject()->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({4, 6, 10, 0});
    group->SetSpacing(5);
    group->SetChildForceExpandHeight(false);
    RectNode* a = AddChild({1, 1}, -1, 30);
    RectNode* b = AddChild({1, 1}, -1, 20);
    Layout();
    ExpectNear(TopLeftOf(a), {4, 10});
    // Padding 10, the 30 of a and spacing 5 put b at 45.
    ExpectNear(TopLeftOf(b), {4, 45});
    ExpectNear(b->size(), {190, 20});  // stretched across by force expand width
    EXPECT_FLOAT_EQ(group->preferredHeight(), 10 + 30 + 5 + 20);
}

TEST_F(LayoutTest, GridFillsCellsFromACorner) {
    container->SetSizeDelta({300, 300});
    auto* grid = container->sceneObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 10});
    grid->SetPadding({5, 0, 5, 0});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    std::vector<RectNode*> cells;
    // Five cells in two columns make three rows. With steps of 110 across and 60 down, cell 3 is
    // in column 1 of row 1, at 5 + 110 and 5 + 60.
    for (int i = 0; i < 5; ++i) cells.push_back(AddChild({1, 1}));
    Layout();
    ExpectNear(TopLeftOf(cells[0]), {5, 5});
    ExpectNear(TopLeftOf(cells[3]), {115, 65});
    ExpectNear(TopLeftOf(cells[4]), {5, 125});
    ExpectNear(cells[4]->size(), {100, 50});
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 5 + 3 * 60 - 10);

    // Filling now starts from the last column of the last row, so cell 0 moves to 5 + 110 and 5 +
    // 2 * 60.
    grid->SetStartCorner(GridLayoutGroup::Corner::LowerRight);
    Layout();
    ExpectNear(TopLeftOf(cells[0]), {115, 125});

    // Flexible: as many columns as the width holds.
    container->SetSizeDelta({340, 300});
    // The last column needs no gap after it, so (340 - 5 + 10) / 110 gives three columns; a width
    // of 300 would give two.
    grid->SetConstraint(GridLayoutGroup::Constraint::Flexible);
    grid->SetStartCorner(GridLayoutGroup::Corner::UpperLeft);
    Layout();
    ExpectNear(TopLeftOf(cells[2]), {225, 5});
    ExpectNear(TopLeftOf(cells[3]), {5, 65});
}

TEST_F(LayoutTest, FitterFollowsChildrenInTheFrameRebuild) {
    auto* group = container->sceneObject()->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({0, 0, 10, 10});
    group->SetSpacing(5);
    auto* fitter = container->sceneObject()->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) AddChild({1, 1}, -1, 30);
    // This frame also writes the height of 30 into each child, which the next stage depends on.
    player.Frame();
    EXPECT_FLOAT_EQ(container->size().y, 10 + 90 + 10 + 10);

    RectNode* extra = MakeRect("extra", container->sceneObject(), {10, 35});  // no layout element
    // Without height control the group adds up the children's actual heights, so the extra child
    // counts with its own 35.
    group->SetChildControlHeight(false);
    player.Frame();
    EXPECT_FLOAT_EQ(container->size().y, 120 + 5 + 35);  // the others keep their 30

    // An inactive child drops out together with its spacing, which takes the height from 160 back
    // to 120.
    extra->sceneObject()->SetActive(false);
    player.Frame();
    EXPECT_FLOAT_EQ(container->size().y, 120);
}

}  // namespace
}  // namespace engine::test
