/*
 * Lets a Lua screen fill, scroll and drive list widgets, and checks both what the script saw and
 * what the widgets show. The fixture loads the script, creates the module that takes its event
 * function, builds a 100-row list and an empty chat log, and publishes both to Lua. Events then
 * run from the widgets into the script, which names or sizes the items and counts calls in
 * globals. The tests call Lua functions or change those globals, and compare them with the
 * widgets' state.
 */
#include "client/ui/widgets/UIWrapContent.h"
#include "client/ui/widgets/UIWrapVarContent.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/controls/ToggleGroup.h"
#include "tests/client/ui/widgets/ListsFixture.h"

namespace client::testing {
namespace {

// A screen script that names the rows of a 100-entry list as they are
// filled, scrolls the list itself, and drives a chat log (control 4) whose
// messages it sizes by their index.
constexpr const char* kScreen = R"(
rows, heights, skipped = {}, {}, 0
function UIMain.OnEvent(uiName, id, control, value)
    if id == 53 then
        if value[0] == brokenRow then error('row ' .. brokenRow .. ' is broken') end
        value[1].name = 'Item ' .. string.format('%05d', value[0] + 1)
        rows[#rows + 1] = value[0]
    elseif id == 54 then
        built = (built or 0) + 1
    elseif id == 55 then
        local index, item = value[0], value[1]
        if index < 0 then skipped = skipped + 1 return end
        local rect = item.sizeDelta and item or item.node
        rect.sizeDelta = Vector2.New(200, 40 + (index % 3) * 20)
        heights[index] = rect.sizeDelta.y
    end
end
function ScrollHalfway() listScroll.verticalNormalizedPosition = 0.5 end
function Chat()
    chat:AddNumber(12)
    chat:ScrollTo(2)
    return chat:LocationScrollTo(2)
end
)";

class ListScriptsTest : public ListsFixture {
  protected:
    ListScriptsTest() {
        // The module takes the screen's event function when it is created.
        vm.DoString(kScreen, "screen");
        // Replaces the base fixture's shop and mod, so both views below report to the module that
        // knows this script.
        shop = engine::SceneObject::CreateWithNode<engine::RectNode>("Screen", canvas);
        mod = shop->AddComponent<UIMod>();
        UIScrollView* scroll = MakeView({200, 500}, {200, 0}, false);
        auto* layout = content->sceneObject()->AddComponent<engine::VerticalLayoutGroup>();
        layout->SetSpacing(10);
        // The layout leaves the row heights alone: each row keeps its 90 and, with the spacing of
        // 10, takes 100 of the view's 500.
        layout->SetChildControlHeight(false);
        layout->SetChildForceExpandHeight(false);
        content->sceneObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
            engine::ContentSizeFitter::FitMode::PreferredSize);
        list = content->sceneObject()->AddComponent<UIWrapContent>();
        list->_renderItems = {Template("Row", {200, 90})};
        list->SetDataNum(100);
        // Saved now because the next MakeView overwrites content with the chat's own.
        listContent = content;

        UIScrollView* chatView = MakeView({200, 300}, {200, 0}, false);
        // MakeView gives its views control id 3, so the chat needs another one to be told apart
        // from the list.
        chatView->controlID = 4;
        chat = content->sceneObject()->AddComponent<UIWrapVarContent>();
        chat->_renderItems = {Template("Msg", {200, 50})};
        chat->_maxGONum = 6;
        chat->_space = 5;

        vm.Globals().Set("listScroll", scroll);
        vm.Globals().Set("chat", chat);
        // The list is filled during these frames, so the tests start with rows that are already
        // named.
        player.RunFrames(2);
    }
    UIWrapContent* list = nullptr;
    engine::RectNode* listContent = nullptr;
    UIWrapVarContent* chat = nullptr;
};

TEST_F(ListScriptsTest, TheScreenFillsTheListAndScrollsIt) {
    EXPECT_EQ(vm.GetValue("built").As<int>(), 1);
    // Five rows of 100 fit into the view, and eight are filled.
    EXPECT_EQ(vm.GetTable("rows").Length(), 8u);
    EXPECT_EQ(listContent->sceneObject()->GetChild(0)->name(), "Item 00001");
    vm.Call<void>("ScrollHalfway");
    player.RunFrames(2);
    // Halfway down the rows around the middle are shown and named.
    const std::string first = listContent->sceneObject()->GetChild(0)->name();
    EXPECT_GT(list->currUnitIndex(), 40);
    // Names count from 1 and eight rows exist, so currUnitIndex is one past the last row shown. If
    // the first row were 45, its name would end in 46 and the index would be 53, and 53 - 7 = 46;
    // three zeros pad it to 00046.
    EXPECT_EQ(first, "Item " +
                         std::string(5 - std::to_string(list->currUnitIndex() - 7).size(), '0') +
                         std::to_string(list->currUnitIndex() - 7));
}

TEST_F(ListScriptsTest, TheScreenDrivesAChatLogThroughItsOperations) {
    // The result is that of LocationScrollTo(2), passed on by the Lua function after it has added
    // 12 messages and scrolled.
    EXPECT_TRUE(vm.Call<bool>("Chat"));
    EXPECT_EQ(chat->count(), 12);
    EXPECT_EQ(chat->firstShown(), 2);
    // Each item was placed after the script sized it: 40, 60 or 80 tall.
    for (int i = 0; i + 1 < chat->createdCount(); ++i) {
        const engine::RectNode* item = chat->RingItem(i);
        const engine::RectNode* next = chat->RingItem(i + 1);
        EXPECT_FLOAT_EQ(next->anchoredPosition().y,
                        item->anchoredPosition().y - item->rect().height - 5);
    }
    // The log starts at message 2, so ring item 0 has that index and a height of 80.
    EXPECT_FLOAT_EQ(chat->RingItem(0)->rect().height, 40 + (2 % 3) * 20);
    // The script counts events with a negative index here, and none came.
    EXPECT_EQ(vm.GetValue("skipped").As<int>(), 0);
}

TEST_F(ListScriptsTest, AScriptErrorOnOneRowIsLoggedAndTheOthersAreStillFilled) {
    // Clears what the fixture's first fill recorded, so the counts below come from the second fill
    // alone.
    vm.DoString("brokenRow, rows, built = 3, {}, 0", "broken");
    console.Clear();
    vm.DoString("listScroll.verticalNormalizedPosition = 1", "top");
    // No frame runs after this call, so the refill and its events happen inside it.
    list->SetDataNum(100);
    EXPECT_EQ(vm.GetValue("built").As<int>(), 1);
    // The script raises its error before it records the row, so index 3 is missing from the eight.
    EXPECT_EQ(vm.GetTable("rows").Length(), 7u);  // 0 .. 7 but 3
    const std::vector<std::string> errors = Errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("row 3 is broken"), std::string::npos);
    EXPECT_EQ(list->items().size(), 8u);
    // Row 3 remains visible even though its handler failed.
    EXPECT_TRUE(listContent->sceneObject()->GetChild(3)->activeSelf());
}

TEST_F(ListScriptsTest, ScriptsReadTheListsLayoutAndDriveDragsAndToggles) {
    auto* group = shop->AddComponent<engine::ToggleGroup>();
    std::vector<engine::Toggle*> toggles;
    for (int i = 0; i < 2; ++i) {
        toggles.push_back(
            Rect("Dot", shop, {20, 20})->sceneObject()->AddComponent<engine::Toggle>());
        toggles.back()->SetGroup(group);
    }
    // The first toggle is on before the script runs, so that the group has something to switch off
    // when the second one is set.
    toggles[0]->SetIsOn(true);
    int raised = 0;
    // Only the second toggle is listened to: SetIsOnWithoutNotify stays silent and the assignment
    // of isOn raises one event, hence the expected 1.
    engine::Subscription heard = toggles[1]->onValueChanged().Subscribe([&](bool) { ++raised; });
    player.Frame();
    vm.Globals().Set("list", list);
    vm.Globals().Set("listContent", listContent);
    vm.Globals().Set("first", toggles[0]);
    vm.Globals().Set("second", toggles[1]);
    console.Clear();
    vm.DoString(R"(
        changed = 0
        padding = list.InitPadding
        height = listContent.rect.height
        drag = PointerEventData.New()
        listScroll:OnBeginDrag(drag)
        listScroll:OnDrag(drag)
        listScroll:OnEndDrag(drag)
        second:SetIsOnWithoutNotify(false)
        second.isOn = true
        firstAfter = first.isOn
    )",
                "drive");
    EXPECT_EQ(vm.GetValue("padding").As<engine::RectOffset>(), *list->InitPadding());
    EXPECT_FLOAT_EQ(vm.GetValue("height").As<float>(), listContent->rect().height);
    // Written from Lua, the toggle goes through its group.
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(vm.GetValue("firstAfter").As<bool>());
    // The three drag calls have no result to compare, so an empty error list is their check.
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace client::testing
