/*
 * Tests controls that are copied or that make copies themselves: a slider copied with its parts, a
 * dropdown that builds its list from a template item, and a list view that makes rows only for the
 * entries in view. Types are registered in the fixture's setup, before any copying starts. For the
 * list view, a callback supplies and sizes a row for each index asked for and records that index,
 * so the tests can tell which entries were requested as well as which are shown.
 */
#include <chrono>

#include "../events/EventTestScene.h"
#include "UiTypesForTests.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/ListViewItem.h"
#include "engine/ui/controls/LoopListView.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"

namespace engine::test {
namespace {

// Controls that are copied from templates, or copy items themselves.
class CopiedControlsTest : public EventTestScene {
  protected:
    void SetUp() override {
        // The base setup comes first, since the tests build on the canvas it provides.
        EventTestScene::SetUp();
        RegisterTypesForCopies();
    }
};

TEST_F(CopiedControlsTest, ACopiedSliderPointsAtItsOwnParts) {
    Image* back = MakeImage("slider", canvas, {200, 20});
    auto* slider = back->sceneObject()->AddComponent<Slider>();
    RectNode* fill = MakeRect("fill", back->sceneObject());
    slider->SetFillRect(fill);
    // The maximum is raised first, so that 3 lies inside the range when it is set.
    slider->SetMaxValue(4);
    slider->SetValue(3);

    SceneObject* copy = Instantiate(*back->sceneObject(), canvas);
    auto* copied = copy->GetComponent<Slider>();
    ASSERT_NE(copied, nullptr);
    // The reference must lead to the fill inside the copy; if it still led to the original's,
    // changing the copy would move the original's bar.
    EXPECT_EQ(copied->fillRect(), copy->Find("fill")->nodeAs<RectNode>());
    EXPECT_EQ(copied->maxValue(), 4);
    EXPECT_EQ(copied->value(), 3);
}

TEST_F(CopiedControlsTest, DropdownListsItsOptionsAndTakesTheChosenOne) {
    Image* box = MakeImage("dropdown", canvas, {200, 40}, {0, 200});
    auto* dropdown = box->sceneObject()->AddComponent<Dropdown>();
    auto* caption = MakeRect("caption", box->sceneObject())->sceneObject()->AddComponent<Text>();
    caption->SetRaycastTarget(false);
    dropdown->SetCaptionText(caption);
    // The list: an inactive template with one item below the box.
    RectNode* list = MakeRect("template", box->sceneObject(), {200, 200});
    // The box is centred at y = 200 and 40 tall, so a list 200 tall placed 120 lower has its top
    // edge at 180, right at the box's bottom.
    list->SetAnchoredPosition({0, -120});
    Image* item = MakeImage("item", list->sceneObject(), {200, 40}, {0, 80});
    item->sceneObject()->AddComponent<Toggle>();
    MakeRect("label", item->sceneObject())
        ->sceneObject()
        ->AddComponent<Text>()
        ->SetRaycastTarget(false);
    list->sceneObject()->SetActive(false);
    dropdown->SetListTemplate(list->sceneObject());
    dropdown->AddOptions({"low", "mid", "high"});
    // Adding options to an empty dropdown shows the first one in the caption.
    EXPECT_EQ(caption->text(), "low");
    std::vector<int> chosen;
    auto sub = dropdown->onValueChanged().Subscribe([&](int v) { chosen.push_back(v); });

    Tap({0, 200});
    ASSERT_TRUE(dropdown->isExpanded());
    auto items = dropdown->shownItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0]->isOn());
    EXPECT_EQ(items[2]->GetComponentInChildren<Text>()->text(), "high");
    // Every copy sits where the template item does; the last one drawn takes the tap.
    Tap({0, 160});
    // The tap at 160 is the template item's centre: 200 - 120 + 80. Choosing reports the index,
    // updates the caption and closes the list, while the template itself stays inactive.
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(caption->text(), "high");
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_FALSE(list->sceneObject()->activeSelf());
}

// A 200-tall view over entries 50 tall (every fifth one 100), 10 apart.
class LoopListViewTest : public CopiedControlsTest {
  protected:
    LoopListView* list = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<int> provided;

    void SetUp() override {
        CopiedControlsTest::SetUp();
        Image* view = MakeImage("view", canvas, {200, 200});
        scroll = view->sceneObject()->AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        scroll->SetContent(MakeRect("content", view->sceneObject(), {200, 0}));
        list = view->sceneObject()->AddComponent<LoopListView>();
        RectNode* row = MakeRect("row", canvas, {200, 50});
        // The row serves only as a model for copies and is found by its name, so it stays
        // inactive.
        row->sceneObject()->SetActive(false);
        list->SetItemTemplates({row->sceneObject()});
        list->SetItemSpacing(10);
    }
    float tallHeight = 100;  // of every fifth entry
    void Init(int count) {
        // The row gets its height before it is returned, so the list can measure it. The tall
        // height is read at each call, which lets a test change it later and have shown entries
        // measured again.
        list->InitListView(count, [this](LoopListView& l, int index) {
            provided.push_back(index);
            ListViewItem* item = l.NewListViewItem("row");
            item->sceneObject()->nodeAs<RectNode>()->SetSizeDelta(
                {200, index % 5 == 4 ? tallHeight : 50.0f});
            return item;
        });
    }
    // Takes a position among the shown rows, not an entry index. Rows lie at negative y below the
    // content's top, so the sign is turned: y = -240 gives a top of 240.
    float TopOf(int shownPosition) const {
        return -list->GetShownItemByIndex(shownPosition)
                    ->sceneObject()
                    ->nodeAs<RectNode>()
                    ->anchoredPosition()
                    .y;
    }
    // Entry indices of the shown rows, in the order the list holds them.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (int i = 0; i < list->shownItemCount(); ++i)
            shown.push_back(list->GetShownItemByIndex(i)->itemIndex());
        return shown;
    }
};

TEST_F(LoopListViewTest, ShowsOnlyTheEntriesInViewAndRecyclesTheRest) {
    Init(100);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3}));  // tops 0, 60, 120, 180
    EXPECT_EQ(provided, (std::vector<int>{0, 1, 2, 3}));
    // Entries 4 and 9 are measured when shown; the rest count as 50.
    EXPECT_FLOAT_EQ(scroll->content()->size().y, 100 * 60 - 10);

    provided.clear();
    list->MovePanelToItemIndex(5, 0);  // top of 5: 4 * 60 + 110 = 350
    // With entry 5 at the top of the view the rows start at 0, 60, 120 and 180; entry 9 would
    // start at 240, beyond the 200 of the view.
    EXPECT_EQ(Shown(), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(provided, (std::vector<int>{5, 6, 7, 8}));
    ListViewItem* five = list->GetShownItemByItemIndex(5);
    EXPECT_FLOAT_EQ(list->GetItemCornerInViewport(*five, LoopListView::Corner::TopLeft).y,
                    list->GetViewportCorner(LoopListView::Corner::TopLeft).y);
    const int madeSoFar = int(list->scrollRect()->content()->sceneObject()->childCount());

    // Dragging down by 30 reveals entry 4 (100 tall) above.
    Down({0, 0});
    Move({0, -20});
    // The first move starts the drag and this one scrolls by 30. The gap above entry 5 takes 10 of
    // that, so 20 of entry 4 comes into view.
    Move({0, -50});
    Up({0, -50});
    // Stops the speed gained by the drag, which would otherwise carry the content on during the
    // next frame.
    scroll->StopMovement();
    player.Frame();
    EXPECT_EQ(Shown().front(), 4);
    EXPECT_EQ(
        list->GetShownItemByItemIndex(4)->sceneObject()->nodeAs<RectNode>()->anchoredPosition().y,
        -240);
    // Scrolling reuses the pooled objects.
    list->MovePanelToItemIndex(50, 0);
    EXPECT_EQ(Shown().front(), 50);
    EXPECT_EQ(int(list->scrollRect()->content()->sceneObject()->childCount()), madeSoFar);

    // Entries 52 and 53 were in view and vanish with the shorter count, while entry 50 stays
    // first.
    list->SetListItemCount(52, false);
    EXPECT_EQ(Shown(), (std::vector<int>{50, 51}));
}

TEST_F(LoopListViewTest, AFarEntryOfALongListIsPlacedWithoutWalkingTheList) {
    constexpr int kCount = 20000;
    Init(kCount);
    const auto started = std::chrono::steady_clock::now();
    list->MovePanelToItemIndex(19992, 0);
    // Frames are timed together with the jump, so work repeated in every frame counts against the
    // limit too.
    player.RunFrames(10);
    const auto took = std::chrono::steady_clock::now() - started;
    // Summing every height per entry took seconds per frame here.
    EXPECT_LT(took, std::chrono::milliseconds(500));

    // Entry 19994 is measured at 100; all others unmeasured or 50 count as 50.
    EXPECT_EQ(Shown(), (std::vector<int>{19992, 19993, 19994}));
    EXPECT_FLOAT_EQ(TopOf(0), 19992 * 60.0f);
    EXPECT_FLOAT_EQ(scroll->content()->size().y, kCount * 60 - 10 + 50);

    // A re-measured entry moves the ones below it and the content's end.
    tallHeight = 150;
    list->RefreshAllShownItem();
    // The entry's own top stays put, because a new height moves only what follows it.
    EXPECT_FLOAT_EQ(TopOf(2), 19992 * 60.0f + 120);
    EXPECT_FLOAT_EQ(scroll->content()->size().y, kCount * 60 - 10 + 100);
    list->MovePanelToItemIndex(19995, 0);
    EXPECT_EQ(Shown().front(), 19995);
    // Entry 19994 now measures 150 instead of the assumed 50, which pushes entry 19995 down by
    // 100.
    EXPECT_FLOAT_EQ(TopOf(0), 19995 * 60.0f + 100);
}

}  // namespace
}  // namespace engine::test
