/*
 * Tests a list that shows many entries with a few recycled row objects. Build creates the scroll
 * view, a layout, a size fitter and the list, hands over one row template and a count, and plays
 * two frames. Scrolling moves rows from one end of the content to the other, while the layout's
 * top and bottom padding change to stand for the entries without a row. The tests follow this
 * through the recorded script calls, where 53 carries an item's index and object name and 54 comes
 * after a build, and through currUnitIndex, the padding and the child order.
 */
#include "client/ui/widgets/UIWrapContent.h"

#include "client/ui/widgets/UIGridLayoutGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "tests/client/ui/widgets/ListsFixture.h"

namespace client::testing {
namespace {

using Calls_ = std::vector<std::string>;

// Counts down when to is below from, because rows moved back to the front report their indices in
// falling order: ItemEvents(1, 0) gives 53 1, then 53 0.
Calls_ ItemEvents(int from, int to) {
    Calls_ out;
    for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1)
        out.push_back("53 " + std::to_string(i) + " Row_" + "*");
    return out;
}

// Item names follow their creation slot, so compare codes and indices only.
Calls_ Stripped(const Calls_& calls) {
    Calls_ out;
    for (const std::string& c : calls) {
        // Cuts at the last space, so "53 8 Row_0" becomes "53 8 Row_*"; calls with another code
        // pass through unchanged.
        if (c.rfind("53 ", 0) == 0)
            out.push_back(c.substr(0, c.rfind(' ')) + " Row_*");
        else
            out.push_back(c);
    }
    return out;
}

// A 200 x 500 vertical view whose content has a vertical layout (spacing 10,
// padding top 10 / bottom 30, sized by a fitter) and a list of 90-unit rows.
class UIWrapContentTest : public ListsFixture {
  protected:
    template <class Grid = engine::GridLayoutGroup>
    void Build(int dataNum, bool grid = false, float viewHeight = 500) {
        scroll = MakeView({200, viewHeight}, {200, 0}, false);
        // Grid cells are 50 wide, so four fill the width of 200. Both layouts step by 90 + 10 =
        // 100 per row, which lets the tests use the same arithmetic for either.
        row = Template("Row", {grid ? 50.0f : 200.0f, 90});
        if (grid) {
            auto* g = content->sceneObject()->AddComponent<Grid>();
            g->SetCellSize({50, 90});
            g->SetSpacing({0, 10});
            g->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
            g->SetConstraintCount(4);
            g->SetPadding({0, 0, 10, 30});
        } else {
            layout = content->sceneObject()->AddComponent<engine::VerticalLayoutGroup>();
            layout->SetSpacing(10);
            layout->SetChildControlHeight(false);
            layout->SetChildForceExpandHeight(false);
            layout->SetPadding({0, 0, 10, 30});
        }
        content->sceneObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
            engine::ContentSizeFitter::FitMode::PreferredSize);
        list = content->sceneObject()->AddComponent<UIWrapContent>();
        // The template goes in before the count, since SetDataNum builds the rows from it.
        list->_renderItems = {row};
        list->SetDataNum(dataNum);
        // The build, then the layout's first pass reaches the scroll view.
        player.RunFrames(2);
    }
    void ScrollTo(float y) {
        content->SetAnchoredPosition({0, y});
        player.Frame();
    }
    engine::RectOffset Padding() const {
        // Read through the common base class, so it works for the vertical layout and for either
        // grid.
        return content->sceneObject()->GetComponent<engine::LayoutGroup>()->padding();
    }

    UIScrollView* scroll = nullptr;
    engine::RectNode* row = nullptr;
    engine::VerticalLayoutGroup* layout = nullptr;
    UIWrapContent* list = nullptr;
};

TEST_F(UIWrapContentTest, BuildsTheViewportPlusTwoRowsAndFillsThemInOrder) {
    Build(100);
    EXPECT_EQ(list->items().size(), 8u);  // ceil(510 / 100) + 2
    Calls_ expected = ItemEvents(0, 7);
    expected.push_back("54 0");
    EXPECT_EQ(Stripped(Calls()), expected);
    EXPECT_EQ(list->Space(), 10);
    ASSERT_TRUE(list->InitPadding());
    // The bottom padding checked next is 10030 - 10 - 790 + 30 = 9260: 10030 is 100 * 100 - 10 +
    // 40, and 790 is the height of eight rows with seven spacings.
    EXPECT_EQ(list->InitPadding()->top, 10);
    // 100 rows of 100 less the last spacing, plus the configured padding; the
    // trailing padding stands for the rows not created.
    EXPECT_EQ(Padding(), (engine::RectOffset{0, 0, 10, 9260}));
    EXPECT_TRUE(scroll->dragEventOn);
}

TEST_F(UIWrapContentTest, FewerEntriesThanRowsCreateOnlyThose) {
    Build(5);
    EXPECT_EQ(list->items().size(), 5u);
    Calls_ expected = ItemEvents(0, 4);
    expected.push_back("54 0");
    EXPECT_EQ(Stripped(Calls()), expected);
}

TEST_F(UIWrapContentTest, RowsMoveToTheOtherSideWithTheirNewIndicesAndThePaddingFollows) {
    Build(100);
    Calls();
    // 250 scrolled: 140 past the first row's end (100 + top 10), two rows move.
    ScrollTo(250);
    EXPECT_EQ(Stripped(Calls()), ItemEvents(8, 9));
    // The index is one past the last row shown: it starts at 8 for eight rows and grows by one for
    // each row moved down.
    EXPECT_EQ(list->currUnitIndex(), 10);
    // top = 100 * 2 + 10; bottom = 10030 - 210 - 790 + 30.
    EXPECT_EQ(Padding(), (engine::RectOffset{0, 0, 210, 9060}));
    engine::SceneObject* self = content->sceneObject();
    // The objects are reused, not recreated: the two former first rows keep their names and become
    // the last children, which is where the layout places them.
    EXPECT_EQ(self->GetChild(6)->name(), "Row_0");
    EXPECT_EQ(self->GetChild(7)->name(), "Row_1");

    // Back to 50: 180 before the created rows' start (200 + bottom 30).
    ScrollTo(50);
    // Row 1 comes before row 0 because rows return one at a time, each in front of the one placed
    // before it.
    EXPECT_EQ(Stripped(Calls()), ItemEvents(1, 0));
    EXPECT_EQ(list->currUnitIndex(), 8);
    EXPECT_EQ(Padding(), (engine::RectOffset{0, 0, 10, 9260}));
    EXPECT_EQ(self->GetChild(0)->name(), "Row_0");
    EXPECT_EQ(self->GetChild(1)->name(), "Row_1");
}

TEST_F(UIWrapContentTest, SmallerCountWithoutRebuildKeepsTheRowsAndCutsThePadding) {
    Build(100);
    ScrollTo(250);
    Calls();
    // Without a rebuild the eight rows stay and the window slides back by one: its first unit is 9
    // - 8 = 1, which gives the top padding of 100 + 10 below.
    list->SetDataNum(9, false);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(list->currUnitIndex(), 9);  // max(8, min(9, 10))
    // content 900 - 10 + 40; top 100 + 10; bottom max(0, 930 - 110 - 790) + 30.
    EXPECT_EQ(Padding(), (engine::RectOffset{0, 0, 110, 60}));
}

TEST_F(UIWrapContentTest, OneArgumentFromTheScriptsRebuildsFromTheStart) {
    Build(100);
    ScrollTo(250);
    Calls();
    vm.Globals().Set("list", list);
    vm.DoString("list:SetDataNum(20)", "rebuild");
    Calls_ expected = ItemEvents(0, 7);
    expected.push_back("54 0");
    EXPECT_EQ(Stripped(Calls()), expected);
    EXPECT_EQ(list->currUnitIndex(), 8);
    EXPECT_EQ(list->items().size(), 8u);

    // A negative count is taken as 0; the script still gets its 54 call, but no item call comes
    // before it.
    list->SetDataNum(-4);
    EXPECT_EQ(list->dataNum(), 0);
    EXPECT_EQ(Stripped(Calls()), Calls_{"54 0"});
}

TEST_F(UIWrapContentTest, GridUnitsAreRowsAndEntriesPastTheDataAreHidden) {
    Build(30, true, 300);
    // ceil(310 / 100) + 2 = 6 rows of 4.
    EXPECT_EQ(list->items().size(), 24u);
    list->SetDataNum(30, false);
    // Scroll to the end: the last unit (entries 28 to 31) is half empty.
    ScrollTo(700);
    EXPECT_EQ(list->currUnitIndex(), 8);  // 8 units for 30 entries
    int hidden = 0;
    // The 24 items cover entries 8 to 31, of which 30 and 31 have no data.
    for (const auto& item : list->items()) hidden += item->activeSelf() ? 0 : 1;
    EXPECT_EQ(hidden, 2);
}

TEST_F(UIWrapContentTest, AnAdaptiveGridIsReAlignedBeforeEachItemUpdate) {
    Build<UIGridLayoutGroup>(30, true, 300);
    auto* grid = content->sceneObject()->GetComponent<UIGridLayoutGroup>();
    ASSERT_EQ(grid->constraintCount(), 4);
    // A value the grid has to replace. No frame is played before the check, so the change can only
    // come from SetDataNum itself.
    grid->SetChildAlignment(engine::TextAnchor::LowerRight);
    // Synchronous: the children-changed notice would only come in the frame.
    list->SetDataNum(30);
    EXPECT_EQ(grid->childAlignment(), grid->normalAligment);
}

TEST_F(UIWrapContentTest, AFullFlingOverManyEntriesKeepsTheItemObjects) {
    vm.DoString("counting = 53", "count");
    Build(100000);
    const size_t objects = content->sceneObject()->childCount();
    scroll->SetVelocity({0, 3e7f});
    // The frame limit ends the test with a failure below, not with a hang, if the view never comes
    // to rest.
    for (int frame = 0; frame < 2000 && scroll->velocity() != engine::Vector2::zero; ++frame) {
        player.Frame();
        ASSERT_EQ(content->sceneObject()->childCount(), objects);
    }
    EXPECT_EQ(list->items().size(), 8u);
    EXPECT_EQ(vm.GetValue("last").As<int>(), 99999) << vm.GetValue("updates").As<int>();
    EXPECT_EQ(list->currUnitIndex(), 100000);
}

TEST_F(UIWrapContentTest, WithoutALayoutItLogsAndMeasuresNothing) {
    scroll = MakeView({200, 500}, {200, 0}, false);
    row = Template("Row", {200, 90});
    list = content->sceneObject()->AddComponent<UIWrapContent>();
    list->_renderItems = {row};
    list->SetDataNum(10);
    player.Frame();
    EXPECT_EQ(list->items().size(), 0u);
    const std::vector<std::string> errors = Errors();
    // Exactly one message, although both the new count and the played frame could have raised it.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "<UIWrapContent> Content：缺少Layout!"), 1);
}

}  // namespace
}  // namespace client::testing
