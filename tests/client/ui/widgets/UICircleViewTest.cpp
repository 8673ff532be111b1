/*
 * Checks a carousel that places cards on a circle by angle, with the front at 270 degrees and a
 * view range around it. Each test builds a view, moves to a 1-based index or drags, and then reads
 * the items' angles, positions and scales. The script calls are read too: 151 for each card laid
 * out and 152 for the card at the front. Calls() hands over the recorded calls and empties the
 * record, so tests call it to drop those of the setup before the step they check.
 */
#include "client/ui/widgets/UICircleView.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/events/PointerEventData.h"
#include "tests/client/ui/widgets/ListsFixture.h"

namespace client::testing {
namespace {

using Calls_ = std::vector<std::string>;

// A carousel of 100 x 100 cards in a 1200 x 600 horizontal view.
class UICircleViewTest : public ListsFixture {
  protected:
    UICircleView* Build(int count, bool loop = false, float stepAngle = 30,
                        engine::Vector2 range = {210, 330}) {
        scroll = MakeView({1200, 600}, {1200, 600}, true);
        card = Template("Card", {100, 100});
        circle = scroll->sceneObject()->AddComponent<UICircleView>();
        circle->scrollView = scroll;
        circle->itemGo = card->sceneObject();
        circle->stepAngle = stepAngle;
        circle->viewRange = range;
        circle->SetDataCount(count, loop);
        player.Frame();
        // Drops the calls made while building, so a test sees only its own.
        Calls();
        return circle;
    }
    std::vector<int> Indices() const {
        std::vector<int> out;
        for (const auto& item : circle->renderItems()) out.push_back(item.index);
        return out;
    }
    // A turn by degrees in one drag step at the fixed frame time.
    void Turn(float degrees) {
        engine::PointerEventData data;
        // The inverse of what OnDrag does with a delta (times dragSpeed, times frame time), so
        // tests can state turns in degrees whatever dragSpeed is, as long as it is not zero.
        data.delta = {degrees / (circle->dragSpeed * float(kFrame)), 0};
        circle->OnDrag(data);
    }
    engine::PointerEventData none;
    UIScrollView* scroll = nullptr;
    engine::RectNode* card = nullptr;
    UICircleView* circle = nullptr;
};

TEST_F(UICircleViewTest, MoveToIndexLaysOutTheViewRangeAroundTheFront) {
    Build(5);
    circle->MoveToIndex(3);
    // The range of 210 to 330 holds five steps of 30, so item 3 at 270 has two neighbours on each
    // side.
    EXPECT_EQ(Indices(), (std::vector<int>{1, 2, 3, 4, 5}));
    float angle = 210;
    for (const auto& item : circle->renderItems()) {
        EXPECT_FLOAT_EQ(item.angle, angle);
        EXPECT_NEAR(item.rectTrans->anchoredPosition().x,
                    580 * std::cos(angle * engine::Mathf::Deg2Rad), 1e-2f);
        angle += 30;
    }
    EXPECT_FLOAT_EQ(circle->renderItems()[2].rectTrans->localScale().x, 1);
    // Cards are laid out from the front outwards: 3, then 2 and 1 on one side, then 4 and 5 on the
    // other. The front card is reported last.
    EXPECT_EQ(Calls(), (Calls_{"151 3 Card(Clone)", "151 2 Card(Clone)", "151 1 Card(Clone)",
                               "151 4 Card(Clone)", "151 5 Card(Clone)", "152 3"}));
    EXPECT_EQ(circle->GetAlignIndex(), 3);

    // Turned half a circle, the front item is at the back: 1 / (2 + 20 + 1).
    circle->OnBeginDrag(none);
    circle->worldAngle = 180;
    player.Frame();
    EXPECT_NEAR(circle->renderItems()[2].rectTrans->localScale().x, 1.0f / 23, 1e-5f);
}

TEST_F(UICircleViewTest, TheEndsStayClosedUnlessTheListLoops) {
    Build(5);
    circle->MoveToIndex(1);
    // Item 1 is at 270 and nothing precedes it, so 210 and 240 stay empty. In the looping list
    // below, items 4 and 5 fill them.
    EXPECT_EQ(Indices(), (std::vector<int>{1, 2, 3}));
    // Build only points the members at a new view; the old one would stay in the scene and go on
    // running.
    engine::Object::DestroyImmediate(scroll->sceneObject());
    Build(5, true);
    circle->MoveToIndex(1);
    EXPECT_EQ(Indices(), (std::vector<int>{4, 5, 1, 2, 3}));
}

TEST_F(UICircleViewTest, AReleaseAtFortyDegreesGlidesToThirty) {
    Build(5);
    circle->MoveToIndex(3);
    Calls();
    circle->OnBeginDrag(none);
    Turn(40);
    circle->OnEndDrag(none);
    // The target is the nearest multiple of the step. 40 lies between 30 and 60 and is closer to
    // 30, which brings item 2 from 280 to the front at 270.
    EXPECT_FLOAT_EQ(circle->targetWolrdAngle, 30);
    // Item 2 lies at 280 at the release, nearest the front.
    EXPECT_EQ(Calls(), Calls_{"152 2"});
    // The bound of 200 frames makes a glide that never ends fail the check below instead of
    // hanging the test.
    for (int i = 0; i < 200 && circle->isMoving; ++i) player.Frame();
    EXPECT_FALSE(circle->isMoving);
    EXPECT_NEAR(circle->worldAngle, 30, 0.01f);
}

TEST_F(UICircleViewTest, OutOfRangeIndicesChangeNothing) {
    Build(5);
    circle->MoveToIndex(2);
    Calls();
    // Indices run from 1 to 5, so 0 and 6 are the nearest invalid values on both sides.
    for (int index : {0, 6}) {
        circle->MoveToIndex(index);
        EXPECT_EQ(circle->currIndex, 2);
    }
    EXPECT_TRUE(Calls().empty());
}

TEST_F(UICircleViewTest, ItemsArePooledOnlyWhileNotDragging) {
    Build(5);
    circle->MoveToIndex(3);
    circle->OnBeginDrag(none);
    // The limit is 330 + 30 = 360. Item 4 at 350 stays shown; item 5 is beyond it, so it is hidden
    // but keeps its place in the list until the drag ends.
    Turn(50);  // item 5 at 380, past the range and a step
    player.Frame();
    EXPECT_EQ(circle->renderItems().size(), 5u);
    EXPECT_FALSE(circle->renderItems().back().rectTrans->sceneObject()->activeSelf());
    circle->OnEndDrag(none);
    player.Frame();
    EXPECT_EQ(circle->renderItems().size(), 4u);
    EXPECT_EQ(circle->cachedCount(), 1u);
}

TEST_F(UICircleViewTest, TheLinkLineFillsTheGapWhateverTheParentsScale) {
    Build(5);
    engine::RectNode* from = Rect("From", content->sceneObject(), {100, 40});
    from->SetLocalScale({0.5f, 0.5f, 1});
    engine::RectNode* to = Rect("To", content->sceneObject(), {100, 40});
    to->SetAnchoredPosition({300, 0});
    engine::RectNode* line = Rect("Line", content->sceneObject(), {10, 4});
    auto* link = line->sceneObject()->AddComponent<UICircleView_LinkLine>();
    link->parent = from;
    link->circleView = circle;
    link->SetLink(to);
    player.Frame();
    circle->MoveToIndex(1);
    EXPECT_EQ(line->parentRect(), from);
    // The centres are 300 apart. Half of each card's scaled width is taken off: (50 + 100) / 2 =
    // 75 leaves a gap of 225.
    EXPECT_FLOAT_EQ(line->rect().width, 300 - (100 * 0.5f + 100) / 2);
    // The line hangs below a parent scaled to 0.5, so its own scale of 2 cancels that and the 225
    // holds in the content's units.
    EXPECT_FLOAT_EQ(line->localScale().x, 2);
    EXPECT_FLOAT_EQ(line->rect().height, 4);
}

TEST_F(UICircleViewTest, BadSettingsAreReported) {
    struct Case {
        float step;
        engine::Vector2 range;
        const char* error;
    };
    // A looping circle without a step never fills its range.
    for (const Case& c : {Case{-1, {210, 330}, "间距错误"}, Case{30, {330, 210}, "视窗范围错误"},
                          Case{0, {210, 330}, "列表更新错误"}}) {
        console.Clear();
        Build(5, true, c.step, c.range);
        circle->MoveToIndex(2);
        const std::vector<std::string> errors = Errors();
        EXPECT_EQ(std::count(errors.begin(), errors.end(), c.error), 1) << c.error;
        engine::Object::DestroyImmediate(scroll->sceneObject());
    }
}

TEST_F(UICircleViewTest, SettingsKnownAtCreationAreReportedThen) {
    scroll = MakeView({1200, 600}, {1200, 600}, true);
    engine::SceneObject* object = scroll->sceneObject();
    // On an inactive object the component is not created yet, so the bad settings are in place
    // when creation checks them.
    object->SetActive(false);
    circle = object->AddComponent<UICircleView>();
    circle->stepAngle = -1;
    circle->viewRange = {330, 210};
    console.Clear();
    object->SetActive(true);  // created here, before any frame
    EXPECT_EQ(Errors(), (std::vector<std::string>{"间距错误", "视窗范围错误"}));
    player.Frame();
    // Still two: the first frame does not repeat the errors.
    EXPECT_EQ(Errors().size(), 2u);
}

}  // namespace
}  // namespace client::testing
