#include "client/ui/widgets/UIWrapVarContent.h"

#include "tests/client/ui/widgets/ListsFixture.h"

namespace client::testing {
namespace {

using Calls_ = std::vector<std::string>;

Calls_ Adds(int from, int to, const char* name = "Msg(Clone)") {
    Calls_ out;
    const int step = from <= to ? 1 : -1;
    for (int i = from; i != to + step; i += step)
        out.push_back("55 " + std::to_string(i) + " " + name);
    return out;
}

// A 200 x 300 vertical view over a chat log of 50-unit messages, 10 apart,
// with a ring of ten item objects.
class UIWrapVarContentTest : public ListsFixture {
  protected:
    void Build(bool growsUp) {
        scroll = MakeView({200, 300}, {200, 0}, false);
        if (growsUp) {
            content->SetAnchorMin({0, 0});
            content->SetAnchorMax({0, 0});
        }
        msg = Template("Msg", {200, 50});
        log = content->sceneObject()->AddComponent<UIWrapVarContent>();
        log->_renderItems = {msg};
        log->_space = 10;
        log->_maxGONum = 10;
        log->_controlGenerationDir = growsUp;
        player.Frame();
        Calls();
    }
    float Top(int ringPosition) const { return log->RingItem(ringPosition)->anchoredPosition().y; }
    float Height() const { return content->rect().height; }
    void ScrollY(float y) {
        content->SetAnchoredPosition({0, y});
        player.Frame();
    }

    UIScrollView* scroll = nullptr;
    engine::RectNode* msg = nullptr;
    UIWrapVarContent* log = nullptr;
};

TEST_F(UIWrapVarContentTest, NewEntriesAreCreatedAndStackedInTheirDirection) {
    for (bool up : {false, true}) {
        SCOPED_TRACE(up ? "upwards" : "downwards");
        Build(up);
        log->AddNumber(5);
        EXPECT_EQ(Calls(), Adds(1, 5));
        EXPECT_EQ(log->createdCount(), 5);
        for (int i = 0; i < 5; ++i) {
            // Downwards each top lies below the previous item; upwards the
            // first top is its height and each next one is a step higher.
            EXPECT_FLOAT_EQ(Top(i), up ? 50 + 60.0f * float(i) : -60.0f * float(i)) << i;
        }
        EXPECT_FLOAT_EQ(Height(), 290);
        engine::Object::DestroyImmediate(scroll->sceneObject());
    }
}

TEST_F(UIWrapVarContentTest, AFullRingTurnsForNewEntriesWhileTheEndIsShown) {
    for (bool up : {false, true}) {
        SCOPED_TRACE(up ? "upwards" : "downwards");
        Build(up);
        log->AddNumber(10);
        Calls();
        engine::RectNode* first = log->RingItem(0);
        log->AddNumber(3);
        // The head item, sent as its scene object, takes each next entry.
        EXPECT_EQ(Calls(), Adds(11, 13));
        EXPECT_EQ(log->firstShown(), 4);
        EXPECT_EQ(log->lastShown(), 13);
        EXPECT_EQ(log->RingItem(7), first);
        EXPECT_FLOAT_EQ(Top(9), up ? 50 + 60.0f * 12 : -60.0f * 12);
        EXPECT_FLOAT_EQ(Height(), 60.0f * 13 - 10);

        // Looking back at the start, new entries are only counted.
        log->ScrollHowMove(up ? 0 : 1);
        EXPECT_EQ(log->firstShown(), 1);
        Calls();
        log->AddNumber(3);
        EXPECT_EQ(Calls(), (Calls_{"55 -1 nil", "55 -1 nil", "55 -1 nil"}));
        EXPECT_EQ(log->firstShown(), 1);
        EXPECT_EQ(log->count(), 16);

        // A smaller count rebuilds from entry 1 with a full ring.
        log->DeleteNumber(1);
        EXPECT_EQ(Calls(), Adds(1, 10));
        EXPECT_EQ(log->lastShown(), 10);
        engine::Object::DestroyImmediate(scroll->sceneObject());
    }
}

TEST_F(UIWrapVarContentTest, ScrollingMovesTheHeadBelowTheTailAndBack) {
    Build(false);
    log->AddNumber(12);  // the ring shows 3 .. 12
    Calls();
    // At the top the tail lies far below the view: the ring turns back, one
    // item per position change.
    ScrollY(1);
    ScrollY(0);
    EXPECT_EQ(Calls(), Adds(2, 1));
    EXPECT_EQ(log->firstShown(), 1);

    // Entry 1's bottom (50) passes above the view: it moves below entry 10.
    ScrollY(200);
    EXPECT_EQ(Calls(), Adds(11, 11));
    EXPECT_FLOAT_EQ(Top(9), -600);
    // Within 10 of the new head's top (60) nothing moves, and the position
    // is not taken as the last one.
    const float lastDelta = log->lastDelta();
    ScrollY(65);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(log->lastDelta(), lastDelta);
    // Back up: the tail goes above the head with the previous entry.
    ScrollY(20);
    EXPECT_EQ(Calls(), Adds(1, 1));
    EXPECT_FLOAT_EQ(Top(0), 0);
}

TEST_F(UIWrapVarContentTest, ScrollToFarAwayPutsTheEntryAtTheStartEdge) {
    Build(false);
    log->AddNumber(100);
    EXPECT_EQ(log->firstShown(), 91);
    log->ScrollTo(5);
    EXPECT_EQ(log->firstShown(), 5);
    EXPECT_FLOAT_EQ(Top(0), -240);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 240);

    log->ScrollTo(95);
    EXPECT_EQ(log->lastShown(), 100);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 94 * 60.0f);

    const float y = content->anchoredPosition().y;
    log->ScrollTo(0);
    log->ScrollTo(101);
    EXPECT_EQ(content->anchoredPosition().y, y);
}

TEST_F(UIWrapVarContentTest, ScrollHowMoveFarFromEitherEndJumps) {
    Build(false);
    log->AddNumber(100);
    log->ScrollTo(5);
    Calls();
    // Far from the end: the ring is refilled from the tallest extent backwards.
    log->ScrollHowMove(0);
    EXPECT_EQ(Calls(), Adds(100, 91));
    EXPECT_EQ(log->firstShown(), 91);
    EXPECT_FLOAT_EQ(Top(9), 50 - Height());
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);

    // Far from the start: refilled from entry 1 until the view is covered.
    log->ScrollHowMove(1);
    EXPECT_EQ(Calls(), Adds(1, 6));  // 6 * 60 - 10 >= 300
    EXPECT_EQ(log->lastShown(), 6);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
}

TEST_F(UIWrapVarContentTest, WithoutARingItLogsOnceAndDoesNothing) {
    scroll = MakeView({200, 300}, {200, 0}, false);
    log = content->sceneObject()->AddComponent<UIWrapVarContent>();
    log->_renderItems = {Template("Msg", {200, 50})};
    player.Frame();
    log->AddNumber(3);
    EXPECT_EQ(log->createdCount(), 0);
    const std::vector<std::string> errors = Errors();
    EXPECT_EQ(
        std::count_if(errors.begin(), errors.end(),
                      [](const std::string& e) { return e.rfind("<UIWrapVarContent>", 0) == 0; }),
        1);
}

}  // namespace
}  // namespace client::testing
