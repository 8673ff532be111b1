#include "client/ui/widgets/UIScrollViewScale.h"

#include "engine/ui/events/PointerEventData.h"
#include "tests/client/ui/widgets/ListsFixture.h"

namespace client::testing {
namespace {

using Calls_ = std::vector<std::string>;

// Three pages in a 300 x 200 horizontal view: positions 0, 0.5 and 1.
class UIScrollViewScaleTest : public ListsFixture {
  protected:
    UIScrollViewScaleTest() {
        pager = MakeView<UIScrollViewScale>({300, 200}, {900, 200}, true);
        for (int i = 0; i < 3; ++i)
            pages.push_back(Rect("Page" + std::to_string(i), content->sceneObject(), {300, 200}));
        player.Frame();
        pager->SetCurrItemIndex(0);
        Calls();
    }
    float P() const { return pager->position(); }
    void Release(float from, float at) {
        engine::PointerEventData data;
        data.position = kCentre;
        pager->SetHorizontalNormalizedPosition(from);
        pager->OnBeginDrag(data);
        // Where the finger let go; a drag step would follow the pointer instead.
        pager->SetHorizontalNormalizedPosition(at);
        pager->OnEndDrag(data);
    }
    void Settle() {
        for (int i = 0; i < 20 && pager->isBacking(); ++i) player.Frame();
    }
    float Scale(int page) const { return pages[size_t(page)]->localScale().x; }

    UIScrollViewScale* pager = nullptr;
    std::vector<engine::RectNode*> pages;
};

TEST_F(UIScrollViewScaleTest, AReleaseGlidesToThePageThePartOfTheGapChooses) {
    struct Case {
        float from, at, page;
    };
    // From page 0: b = 0.4 stays, b = 0.6 moves on; from page 1 back to 0.3: 1 - b = 0.4 stays.
    for (const Case& c : {Case{0, 0.2f, 0}, Case{0, 0.3f, 0.5f}, Case{0.5f, 0.3f, 0.5f}}) {
        Release(c.from, c.at);
        EXPECT_TRUE(pager->isBacking());
        Settle();
        EXPECT_FLOAT_EQ(P(), c.page) << c.from << " " << c.at;
    }
}

TEST_F(UIScrollViewScaleTest, TheGlideArrivesOnTheFifthFrameAndReportsThePageOnce) {
    Release(0, 0.3f);
    Calls();
    // Blended while between pages: page 0 shrinks as page 1 grows.
    EXPECT_NEAR(Scale(0), 1 - 0.2f * 0.6f, 1e-4f);
    EXPECT_NEAR(Scale(1), 0.8f + 0.2f * 0.6f, 1e-4f);
    for (int frame = 1; frame <= 4; ++frame) {
        player.Frame();
        EXPECT_LT(P(), 0.499f) << frame;
    }
    player.Frame();
    EXPECT_NEAR(P(), 0.5f, 1e-5f);
    EXPECT_TRUE(Calls().empty());
    player.RunFrames(3);
    EXPECT_EQ(Calls(), Calls_{"211 1"});
    EXPECT_FLOAT_EQ(Scale(1), 1);
    EXPECT_FLOAT_EQ(Scale(0), 0.8f);

    // Released on a page: no glide, and no report for the page it was on.
    Release(0.5f, 0.5f);
    EXPECT_FALSE(pager->isBacking());
    EXPECT_EQ(Calls(), (Calls_{"51 0", "51 2"}));
    pager->SetCurrItemIndex(7);
    EXPECT_FLOAT_EQ(P(), 0.5f);
}

TEST_F(UIScrollViewScaleTest, APinchClampsTheZoomAndLiftingEnablesTheViewAgain) {
    auto* scaler = pager->sceneObject()->AddComponent<UIScrollViewScaler>();
    scaler->scaleFactor = 0.01f;
    player.Frame();
    engine::Input::QueueTouchBegin(0, kCentre + engine::Vector2(-100, 0));
    engine::Input::QueueTouchBegin(1, kCentre + engine::Vector2(100, 0));
    player.Frame();
    EXPECT_TRUE(pager->enabled());
    // The first move starts the pinch from where the fingers are.
    engine::Input::QueueTouchMove(0, kCentre + engine::Vector2(-140, 0));
    engine::Input::QueueTouchMove(1, kCentre + engine::Vector2(140, 0));
    player.Frame();
    EXPECT_FLOAT_EQ(content->localScale().x, 1);
    EXPECT_FALSE(pager->enabled());
    // 150 wider: 1 + 1.5 would be 2.5.
    engine::Input::QueueTouchMove(0, kCentre + engine::Vector2(-215, 0));
    engine::Input::QueueTouchMove(1, kCentre + engine::Vector2(215, 0));
    player.Frame();
    EXPECT_FLOAT_EQ(content->localScale().x, 2);
    EXPECT_FALSE(pager->enabled());
    engine::Input::QueueTouchEnd(0, kCentre + engine::Vector2(-215, 0));
    player.Frame();
    EXPECT_FALSE(pager->enabled());  // one finger changes nothing
    engine::Input::QueueTouchEnd(1, kCentre + engine::Vector2(215, 0));
    player.RunFrames(2);
    EXPECT_TRUE(pager->enabled());
}

}  // namespace
}  // namespace client::testing
