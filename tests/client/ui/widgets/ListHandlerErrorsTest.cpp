/*
 * Makes a Lua item handler fail once in three list widgets and checks that each widget carries on
 * with the remaining items. Screen installs the failing script and a new module, then the test
 * builds its list with the fixture's MakeView and Template, fills it and runs frames.
 * ExpectLoggedAndGoneOn finally reads the script's counters and the captured errors.
 */
#include "client/ui/widgets/UICircleView.h"
#include "client/ui/widgets/UILoopListView.h"
#include "client/ui/widgets/UIWrapVarContent.h"
#include "engine/ui/controls/LoopListView.h"
#include "tests/client/ui/widgets/ListsFixture.h"

namespace client::testing {
namespace {

// A screen whose handler fails on the second item event of code failId; it
// counts every call of that code and the items it handled without failing.
constexpr const char* kFailingScreen = R"(
calls, handled = 0, 0
function UIMain.OnEvent(uiName, id, control, value)
    if id ~= failId then return end
    calls = calls + 1
    if calls == 2 then error('item handler broke') end
    handled = handled + 1
end
)";

class ListHandlerErrorsTest : public ListsFixture {
  protected:
    // Has to run before MakeView and Template, because they attach to the shop and mod that are
    // replaced here.
    void Screen(int failId) {
        vm.DoString(kFailingScreen, "failing");
        // The handler reads failId as a global when it is called, so it can be set after the
        // function is defined.
        vm.DoString("failId = " + std::to_string(failId), "fail");
        // The module takes the screen's event function when it is created.
        shop = engine::SceneObject::CreateWithNode<engine::RectNode>("Screen", canvas);
        mod = shop->AddComponent<UIMod>();
        console.Clear();
    }
    // The number of calls is only a lower bound, since a list may fill an item more than once.
    // Handled must be exactly one less: with 5 calls, 4 are handled, which shows that the calls
    // after the failed second one still came.
    void ExpectLoggedAndGoneOn(int atLeast) {
        const int calls = vm.GetValue("calls").As<int>();
        EXPECT_GE(calls, atLeast);
        EXPECT_EQ(vm.GetValue("handled").As<int>(), calls - 1);
        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors.front().find("item handler broke"), std::string::npos);
    }
};

TEST_F(ListHandlerErrorsTest, TheVariableListPlacesEveryItemPastAFailedOne) {
    Screen(UIEVENT::UIEVENT_UIWRAPVARCONTENT_ADD);
    MakeView({200, 300}, {200, 0}, false);
    auto* chat = content->sceneObject()->AddComponent<UIWrapVarContent>();
    chat->_renderItems = {Template("Msg", {200, 50})};
    chat->_maxGONum = 6;
    // A 50-high message plus this gap of 5 gives a step of 55, so the item whose handler failed
    // must still sit at -55 and the next one at -110.
    chat->_space = 5;
    player.Frame();
    chat->AddNumber(5);
    ExpectLoggedAndGoneOn(5);
    // Stops before the loop below asks for ring items that were not created.
    ASSERT_EQ(chat->createdCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(chat->RingItem(i)->anchoredPosition().y, -55.0f * i);
}

TEST_F(ListHandlerErrorsTest, TheLoopListFillsTheRowsPastAFailedOne) {
    Screen(UIEVENT::UILOOPLISTVIEW_ONITEMUPDATE);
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
    ExpectLoggedAndGoneOn(6);  // a 300-high view shows six 50-high rows
}

TEST_F(ListHandlerErrorsTest, TheCircleViewFillsTheCardsPastAFailedOne) {
    Screen(UIEVENT::UICIRCLEVIEW_ITEM_UPDTATE);
    UIScrollView* scroll = MakeView({1200, 600}, {1200, 600}, true);
    auto* circle = scroll->sceneObject()->AddComponent<UICircleView>();
    circle->scrollView = scroll;
    circle->itemGo = Template("Card", {100, 100})->sceneObject();
    circle->SetDataCount(5, false);
    player.Frame();
    circle->MoveToIndex(3);
    player.Frame();
    ExpectLoggedAndGoneOn(5);
    // The card whose handler failed stays in the list along with the others.
    EXPECT_EQ(circle->renderItems().size(), 5u);
}

}  // namespace
}  // namespace client::testing
