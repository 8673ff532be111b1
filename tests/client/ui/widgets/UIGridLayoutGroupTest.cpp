/*
 * Checks a grid that derives its column count from its parent's width and picks its child
 * alignment by how full the row is. Cells are added, hidden, destroyed and reordered, and the grid
 * has to follow by the next frame. The tests therefore run a frame after each change before they
 * read the grid.
 */
#include "client/ui/widgets/UIGridLayoutGroup.h"

#include "tests/client/ui/widgets/ListsFixture.h"

namespace client::testing {
namespace {

// Adds nothing to the fixture; it only gives the tests their own name.
class UIGridLayoutGroupTest : public ListsFixture {};

TEST_F(UIGridLayoutGroupTest, ColumnsFollowTheParentAndAShortRowUsesTheSpareAlignment) {
    engine::RectNode* parent = Rect("Panel", shop, {500, 300});
    engine::RectNode* gridRect = Rect("Grid", parent->sceneObject(), {500, 300});
    auto* grid = gridRect->sceneObject()->AddComponent<UIGridLayoutGroup>();
    grid->SetCellSize({100, 100});
    grid->SetSpacing({10, 10});
    grid->spareAligment = engine::TextAnchor::MiddleLeft;
    std::vector<engine::RectNode*> cells;
    for (int i = 0; i < 3; ++i) cells.push_back(Rect("Cell", gridRect->sceneObject(), {100, 100}));
    player.Frame();
    EXPECT_EQ(grid->parentRect.get(), parent);
    // n columns need 110n - 10 units: 4 take 430, while 5 would take 540 and not fit in 500.
    // Adding one spacing to the width first accounts for the last column having no gap after it.
    EXPECT_EQ(grid->constraintCount(), 4);  // floor(510 / 110)
    EXPECT_EQ(grid->constraint(), engine::GridLayoutGroup::Constraint::FixedColumnCount);
    // Three cells do not fill a row of four, so the spare alignment applies. The fourth cell below
    // completes the row and brings back UpperCenter.
    EXPECT_EQ(grid->childAlignment(), engine::TextAnchor::MiddleLeft);

    Rect("Cell", gridRect->sceneObject(), {100, 100});
    player.Frame();
    EXPECT_EQ(grid->childAlignment(), engine::TextAnchor::UpperCenter);
    // Only active cells count: hiding one of the four leaves a short row again.
    cells[0]->sceneObject()->SetActive(false);
    player.Frame();
    EXPECT_EQ(grid->childAlignment(), engine::TextAnchor::MiddleLeft);

    cells[0]->sceneObject()->SetActive(true);
    player.Frame();
    EXPECT_EQ(grid->childAlignment(), engine::TextAnchor::UpperCenter);
    // cells[1] dangles from here on and must not be used again.
    engine::Object::DestroyImmediate(cells[1]->sceneObject());
    player.Frame();
    EXPECT_EQ(grid->childAlignment(), engine::TextAnchor::MiddleLeft);
    // A reorder re-aligns too: an alignment set by hand is replaced.
    grid->SetChildAlignment(engine::TextAnchor::LowerRight);
    cells[0]->sceneObject()->SetSiblingIndex(2);
    player.Frame();
    EXPECT_EQ(grid->childAlignment(), engine::TextAnchor::MiddleLeft);

    // With childNumAdept off, the cell count no longer matters. Four cells would give UpperCenter,
    // yet MiddleLeft stays even when SetAligment is called directly.
    grid->childNumAdept = false;
    Rect("Cell", gridRect->sceneObject(), {100, 100});
    player.Frame();
    grid->SetAligment();
    EXPECT_EQ(grid->childAlignment(), engine::TextAnchor::MiddleLeft);
}

TEST_F(UIGridLayoutGroupTest, AParentNarrowerThanACellStillGetsOneColumn) {
    engine::RectNode* parent = Rect("Panel", shop, {50, 300});
    engine::RectNode* gridRect = Rect("Grid", parent->sceneObject(), {50, 300});
    auto* grid = gridRect->sceneObject()->AddComponent<UIGridLayoutGroup>();
    grid->SetCellSize({100, 100});
    grid->SetSpacing({10, 10});
    engine::RectNode* first = Rect("Cell", gridRect->sceneObject(), {100, 100});
    engine::RectNode* second = Rect("Cell", gridRect->sceneObject(), {100, 100});
    player.Frame();
    player.Frame();
    // floor(60 / 110) is 0, and a grid cannot be laid out in 0 columns, so the count is held at 1.
    EXPECT_EQ(grid->constraintCount(), 1);
    EXPECT_EQ(grid->constraint(), engine::GridLayoutGroup::Constraint::FixedColumnCount);
    // One column: the cells stack.
    EXPECT_FLOAT_EQ(first->localPosition().x, second->localPosition().x);
    EXPECT_NE(first->localPosition().y, second->localPosition().y);
}

}  // namespace
}  // namespace client::testing
