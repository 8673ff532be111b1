/*
 * Checks three scrolling widgets against recorded script calls: a pager with indicator toggles, a
 * recycling list that reports its bottom edge, and content whose items are bent along an arc. Each
 * test moves the content or calls the widget, runs frames and compares the calls that arrived.
 * Calls() empties the record as it returns it, so each comparison covers only what happened since
 * the last one. The fixtures drain it after setup for the same reason.
 */
#include "client/ui/widgets/ArcContent.h"
#include "client/ui/widgets/UILoopListView.h"
#include "client/ui/widgets/UIPageView.h"
#include "engine/ui/controls/ListViewItem.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/controls/ToggleGroup.h"
#include "engine/ui/events/PointerEventData.h"
#include "tests/client/ui/widgets/ListsFixture.h"

namespace client::testing {
namespace {

using Calls_ = std::vector<std::string>;

// Filters out one kind of call so that the rest can be compared exactly; the row fills (121)
// depend on how the list recycles.
Calls_ Without(const Calls_& calls, const std::string& prefix) {
    Calls_ out;
    for (const std::string& c : calls)
        if (c.rfind(prefix, 0) != 0) out.push_back(c);
    return out;
}

// A 300 x 200 pager with one page and one indicator toggle.
class UIPageViewTest : public ListsFixture {
  protected:
    UIPageViewTest() {
        scroll = MakeView({300, 200}, {300, 200}, true);
        Rect("Page", content->sceneObject(), {300, 200});
        toggles = Rect("Dots", shop, {100, 20});
        toggles->sceneObject()->AddComponent<engine::ToggleGroup>();
        Rect("Dot", toggles->sceneObject(), {20, 20})
            ->sceneObject()
            ->AddComponent<engine::Toggle>();
        pager = scroll->sceneObject()->AddComponent<UIPageView>();
        pager->mScrollRect = scroll;
        pager->toggleParent = toggles;
        // At 1 the travel of a drag counts once more on release, which keeps the numbers of the
        // throw test simple.
        pager->sensitivity = 1;
        player.Frame();
        Calls();
    }
    engine::SceneObject* Dot(size_t i) const { return toggles->sceneObject()->GetChild(i); }
    float P() const { return scroll->horizontalNormalizedPosition(); }

    UIScrollView* scroll = nullptr;
    engine::RectNode* toggles = nullptr;
    UIPageView* pager = nullptr;
};

TEST_F(UIPageViewTest, SetPageCountCopiesPagesAndTogglesAndReportsEachPage) {
    pager->SetPageCount(3);
    EXPECT_EQ(content->sceneObject()->childCount(), 3u);
    ASSERT_EQ(toggles->sceneObject()->childCount(), 3u);
    EXPECT_EQ(Calls(), (Calls_{"131 0 Page", "131 1 Page(Clone)", "131 2 Page(Clone)"}));
    // Page i of n lies at i / (n - 1), so three pages give 0, 0.5 and 1. For a single page this
    // would divide by zero, and the list stays empty instead.
    EXPECT_EQ(pager->mPagePos, (std::vector<float>{0, 0.5f, 1}));
    EXPECT_TRUE(Dot(0)->activeSelf());
    auto* group = toggles->sceneObject()->GetComponent<engine::ToggleGroup>();
    EXPECT_EQ(Dot(2)->GetComponent<engine::Toggle>()->group(), group);
    EXPECT_TRUE(Dot(0)->GetComponent<engine::Toggle>()->isOn());
    // Three pages of 300 each.
    EXPECT_FLOAT_EQ(content->rect().width, 900);

    pager->PageTo(2);
    // Page 5 does not exist, so the call is ignored and the pager stays on page 2.
    pager->PageTo(5);
    EXPECT_FLOAT_EQ(P(), 1);
    EXPECT_EQ(pager->mCurrIndex, 2);

    // One page has no positions: it stays where it is.
    pager->SetPageCount(1);
    EXPECT_FALSE(Dot(0)->activeSelf());
    EXPECT_FALSE(Dot(1)->activeSelf());
    EXPECT_TRUE(pager->mPagePos.empty());
}

TEST_F(UIPageViewTest, AThrowToPointSixGlidesToTheMiddlePageInAQuarterSecond) {
    pager->SetPageCount(3);
    engine::PointerEventData data;
    pager->OnBeginDrag(data);
    // Dragged from 0 to 0.3. Adding the same travel again gives 0.6, and the nearest page position
    // is 0.5.
    scroll->SetHorizontalNormalizedPosition(0.3f);
    pager->OnEndDrag(data);
    // The index and the toggle change at the release, before the content has moved.
    EXPECT_EQ(pager->mCurrIndex, 1);
    EXPECT_TRUE(Dot(1)->GetComponent<engine::Toggle>()->isOn());
    // One frame short of the quarter second the glide must still be under way, so a jump straight
    // to the page would fail here.
    player.RunFrames(15);
    EXPECT_LT(P(), 0.5f);
    player.Frame();  // 16 / 64 s
    EXPECT_FLOAT_EQ(P(), 0.5f);
    EXPECT_TRUE(pager->mStopMoving);
}

// Rows of 50 in a 200 x 300 recycling list of 20 entries.
class UILoopListViewTest : public ListsFixture {};

TEST_F(UILoopListViewTest, TheBottomIsReportedOnceComingInAndOnceLeaving) {
    UIScrollView* scroll = MakeView({200, 300}, {200, 0}, false);
    auto* engineList = scroll->sceneObject()->AddComponent<engine::LoopListView>();
    engine::RectNode* row = Template("Row", {200, 50});
    engineList->SetItemTemplates({row->sceneObject()});
    auto* list = scroll->sceneObject()->AddComponent<UILoopListView>();
    list->mLoopListView = engineList;
    list->mItemPrefab = row->sceneObject();
    player.Frame();
    list->InitView(20);
    player.RunFrames(2);
    // The first position change may come before the list has placed its
    // items (no items: the bottom counts as shown); a step down settles it.
    content->SetAnchoredPosition({0, 10});
    player.Frame();
    const Calls_ filled = Calls();
    EXPECT_NE(std::find(filled.begin(), filled.end(), "121 0 Row(Clone)"), filled.end());
    EXPECT_FALSE(list->BottomInView());

    // 20 rows of 50 make 1000, less the view of 300: 700 is the very bottom. The repeated 700
    // checks that staying there sends no second report.
    for (float y : {300.0f, 500.0f, 700.0f, 700.0f}) {
        content->SetAnchoredPosition({0, y});
        player.Frame();
    }
    EXPECT_EQ(Without(Calls(), "121"), Calls_{"122 nil nil"});
    EXPECT_TRUE(list->BottomInView());
    EXPECT_TRUE(list->IsIndexInView(19));
    EXPECT_FALSE(list->IsIndexInView(0));

    // Back up, with the last shown row reaching 25 below the view.
    content->SetAnchoredPosition({0, 25});
    player.RunFrames(2);
    EXPECT_EQ(Without(Calls(), "121"), Calls_{"122 nil nil"});
    EXPECT_FALSE(list->BottomInView());

    // Valid entries are 0 to 19.
    list->MoveToIndex(25, 0);  // out of range: nothing
    player.Frame();
    EXPECT_TRUE(Without(Calls(), "121").empty());
}

// Five 100-wide items in a 1000 x 300 view, each with a visual child.
class ArcContentTest : public ListsFixture {
  protected:
    ArcContentTest() {
        scroll = MakeView({1000, 300}, {2000, 300}, true);
        for (int i = 0; i < 5; ++i) {
            engine::RectNode* item =
                Rect("Item" + std::to_string(i), content->sceneObject(), {100, 100});
            // Anchored to the top left corner, so the x and y below count from the content's
            // corner, and -150 is the middle of the 300 height.
            item->SetAnchorMin({0, 1});
            item->SetAnchorMax({0, 1});
            // Item 0 at the view's centre, item 2 half a width to the right.
            item->SetAnchoredPosition({500 + 250.0f * float(i), -150});
            // The arc moves and scales this child and not the item, so the item keeps the place in
            // the row from which its distance to the centre is measured.
            visuals.push_back(Rect("Visual", item->sceneObject(), {100, 100}));
        }
        arc = scroll->sceneObject()->AddComponent<ArcContent>();
        arc->scrollView = scroll;
        player.Frame();
        Calls();
    }
    UIScrollView* scroll = nullptr;
    ArcContent* arc = nullptr;
    std::vector<engine::RectNode*> visuals;
};

TEST_F(ArcContentTest, TheCentreItemIsReportedWhileWithinOnePercent) {
    arc->ResetItems();
    // Item 0 is exactly at the centre, and a reset reports it twice.
    EXPECT_EQ(Calls(), (Calls_{"57 0", "57 0"}));
    // p = 0.5: y = 0.25 * -400 + 0.5 * 20, spread 0.5 * 55, scale 0.5.
    const engine::Vector3 at = visuals[2]->localPosition();
    EXPECT_FLOAT_EQ(at.x, 27.5f);
    EXPECT_FLOAT_EQ(at.y, -90);
    EXPECT_FLOAT_EQ(visuals[2]->localScale().x, 0.5f);

    // Distances are fractions of the view width of 1000: 5 is 0.005 and inside the one percent,
    // while 20 is 0.02 and outside it.
    content->SetAnchoredPosition({-5, 0});  // p = 0.005
    player.Frame();
    EXPECT_EQ(Calls(), Calls_{"57 0"});
    content->SetAnchoredPosition({-20, 0});  // p = 0.02
    player.Frame();
    EXPECT_TRUE(Calls().empty());

    // Reset again: still one subscription.
    arc->ResetItems();
    Calls();
    content->SetAnchoredPosition({-2, 0});
    player.Frame();
    // A second subscription would report the same move twice.
    EXPECT_EQ(Calls(), Calls_{"57 0"});
}

TEST_F(ArcContentTest, AResetInTheFrameItIsMadeBendsTheItems) {
    // arc dangles from here on; only fresh may be used.
    engine::Object::DestroyImmediate(arc);
    auto* fresh = scroll->sceneObject()->AddComponent<ArcContent>();
    // scrollView is not set on this one, yet the items are bent, so the reset must find the view
    // on its own object without waiting for a frame.
    fresh->ResetItems();  // before its first frame
    EXPECT_EQ(Calls(), (Calls_{"57 0", "57 0"}));
    EXPECT_FLOAT_EQ(visuals[2]->localPosition().x, 27.5f);
    EXPECT_FLOAT_EQ(visuals[2]->localScale().x, 0.5f);
}

TEST_F(ArcContentTest, ZoomClampsToTheRange) {
    auto* scaler = scroll->sceneObject()->AddComponent<UIContentScaler>();
    scaler->content = content;
    player.Frame();
    // The scale is held between 0.4 and 1, so steps of 5 either way end exactly on a limit.
    scaler->Zoom(-5);
    EXPECT_FLOAT_EQ(content->localScale().x, 0.4f);
    scaler->Zoom(5);
    EXPECT_FLOAT_EQ(content->localScale().y, 1);
    // Move adds to the content's position, which is still (0, 0) here.
    scaler->Move({10, 5});
    EXPECT_EQ(content->anchoredPosition(), engine::Vector2(10, 5));
}

}  // namespace
}  // namespace client::testing
