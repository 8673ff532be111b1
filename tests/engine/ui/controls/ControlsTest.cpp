/*
 * Drives a button, toggles, a slider, a scrollbar and an input field with queued touches and keys,
 * and checks values, notifications and the rectangles that follow them. Each test builds its
 * control under the shared canvas, whose origin is the screen centre, so a 200 wide control spans
 * x -100 to 100. Every touch step runs one player frame, and the steps build on each other: a
 * later check often depends on the value or selection left by an earlier one.
 */
#include "../events/EventTestScene.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Scrollbar.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/controls/ToggleGroup.h"

namespace engine::test {
namespace {

class ControlsTest : public EventTestScene {};

TEST_F(ControlsTest, ButtonClicksOnlyWhileInteractable) {
    auto* button = MakeImage("button", canvas, {100, 40})->sceneObject()->AddComponent<Button>();
    int clicks = 0;
    auto sub = button->onClick().Subscribe([&] { ++clicks; });
    Tap({10, 0});
    EXPECT_EQ(clicks, 1);
    // The tap also selects the button, which the Return key below depends on.
    EXPECT_EQ(events->currentSelectedObject(), button->sceneObject());

    button->SetInteractable(false);
    Tap({10, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);

    // No tap follows the re-enabling, so the selection must still be in place for the key to
    // count.
    button->SetInteractable(true);
    Input::QueueKeyDown(KeyCode::Return);  // submit on the selected button
    player.Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, ToggleGroupKeepsExactlyOneOn) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    std::vector<Subscription> subs;
    for (int i = 0; i < 3; ++i) {
        // Boxes 100 wide centred at x -200, 0 and 200, so a tap at the origin hits t1 alone.
        Image* box = MakeImage("t" + std::to_string(i), canvas, {100, 100}, {-200 + 200.0f * i, 0});
        auto* check = MakeImage("check", box->sceneObject(), {50, 50});
        // The check covers the middle of its box; left out of raycasts, it lets the tap land on
        // the box.
        check->SetRaycastTarget(false);
        auto* t = box->sceneObject()->AddComponent<Toggle>();
        t->SetGraphic(check);
        // The starting state is set before subscribing, so the setup leaves nothing in changes.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        subs.push_back(t->onValueChanged().Subscribe([&changes, i](bool on) {
            changes.push_back("t" + std::to_string(i) + (on ? "+" : "-"));
        }));
        toggles.push_back(t);
    }
    Tap({0, 0});  // t1
    // The toggle going off reports before the one coming on.
    EXPECT_EQ(changes, (std::vector<std::string>{"t0-", "t1+"}));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->graphic()->enabled());
    EXPECT_TRUE(toggles[1]->graphic()->enabled());

    changes.clear();
    Tap({0, 0});  // the one on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_TRUE(changes.empty());

    // With switching off allowed, the tap that was ignored above now leaves the group with none
    // on.
    group->SetAllowSwitchOff(true);
    Tap({0, 0});
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(changes, std::vector<std::string>{"t1-"});
}

TEST_F(ControlsTest, SliderTakesItsValueFromThePointer) {
    Image* back = MakeImage("slider", canvas, {200, 20});
    auto* slider = back->sceneObject()->AddComponent<Slider>();
    RectNode* area = MakeRect("area", back->sceneObject(), {0, 0});
    area->SetAnchorMin({0, 0});
    area->SetAnchorMax({1, 1});  // the slider's own size
    RectNode* fill = MakeRect("fill", area->sceneObject(), {0, 0});
    RectNode* handle = MakeRect("handle", area->sceneObject(), {20, 20});
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> seen;
    auto sub = slider->onValueChanged().Subscribe([&](float v) { seen.push_back(v); });

    // (40 + 100) / 200 is 0.7, which on a range up to 10 gives 7.
    Down({40, 0});  // 70% along
    EXPECT_EQ(slider->value(), 7);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.7f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.7f);
    Move({-52, 0});  // no drag threshold for a slider: 24% -> 2
    Move({-500, 0});
    Up({-500, 0});
    // -52 gives 2.4, rounded to 2, and -500 is held at 0. Releasing there changes nothing, so
    // there is no fourth entry.
    EXPECT_EQ(seen, (std::vector<float>{7, 2, 0}));

    // Measured from the right, the same point is 30% along, and the fill now starts at 0.7 and
    // reaches the right end.
    slider->SetDirection(SlideDirection::RightToLeft);
    Tap({40, 0});
    EXPECT_EQ(slider->value(), 3);
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.7f);
}

TEST_F(ControlsTest, ScrollbarHandleFollowsThePointerFromWhereItWasGrabbed) {
    Image* back = MakeImage("scrollbar", canvas, {200, 20});
    auto* bar = back->sceneObject()->AddComponent<Scrollbar>();
    RectNode* track = MakeRect("track", back->sceneObject(), {0, 0});
    track->SetAnchorMin({0, 0});
    track->SetAnchorMax({1, 1});
    RectNode* handle = MakeRect("handle", track->sceneObject(), {0, 0});
    bar->SetHandleRect(handle);
    bar->SetSize(0.25f);  // 50 px of handle, 150 px of travel

    // At value 0 the handle spans x -100 to -50. Moving the pointer 30 px out of 150 gives 0.2.
    Down({-75, 0});  // on the handle's centre: no jump
    EXPECT_FLOAT_EQ(bar->value(), 0);
    Move({-45, 0});
    EXPECT_FLOAT_EQ(bar->value(), 0.2f);
    Up({-45, 0});

    // Centred on 70 the handle starts at 45, which is 145 px from the track's left end.
    Tap({70, 0});  // beside the handle: its centre jumps to the pointer
    EXPECT_FLOAT_EQ(bar->value(), 145.0f / 150);
    // The handle spans 45 to 95, so 90 grabs it. At 60 its centre is 40 and its left edge 15,
    // hence 115.
    Down({90, 0});  // 20 px right of the centre, kept while dragging
    Move({60, 0});
    EXPECT_FLOAT_EQ(bar->value(), 115.0f / 150);
    Up({60, 0});

    bar->SetDirection(SlideDirection::RightToLeft);
    Tap({70, 0});
    EXPECT_FLOAT_EQ(bar->value(), 1 - 145.0f / 150);
}

TEST_F(ControlsTest, InputFieldTypesThroughTheValidatorUntilSubmitted) {
    Image* box = MakeImage("field", canvas, {300, 40});
    auto* field = box->sceneObject()->AddComponent<InputField>();
    auto* shown = MakeRect("text", box->sceneObject())->sceneObject()->AddComponent<Text>();
    shown->SetRaycastTarget(false);
    field->SetTextComponent(shown);
    // Returning the null character drops the typed one.
    field->SetOnValidateInput(
        [](const std::string&, int, char32_t c) { return c == U'x' ? U'\0' : c; });
    // One log for all three events, so their order is checked too.
    std::vector<std::string> log;
    auto a = field->onValueChanged().Subscribe(
        [&](const std::string& t) { log.push_back("change " + t); });
    auto b =
        field->onSubmit().Subscribe([&](const std::string& t) { log.push_back("submit " + t); });
    auto c = field->onEndEdit().Subscribe([&](const std::string& t) { log.push_back("end " + t); });

    // Handled in the same frame as the press that follows, and still none of it may enter the
    // field.
    Input::QueueText("ignored");  // not focused yet
    Tap({0, 0});
    EXPECT_TRUE(field->isFocused());
    Input::QueueText("axé");
    player.Frame();
    EXPECT_EQ(field->text(), "aé");
    EXPECT_EQ(shown->text(), "aé");
    // Removes the whole é, although it takes two bytes in UTF-8.
    Input::QueueKeyDown(KeyCode::Backspace);
    player.Frame();
    Input::QueueKeyDown(KeyCode::Return);
    player.Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(log,
              (std::vector<std::string>{"change a", "change aé", "change a", "submit a", "end a"}));

    // Focused again, then a press elsewhere ends the edit.
    log.clear();
    Tap({0, 0});
    // Outside the 300 x 40 box: the edit ends without a submit or a change.
    Tap({500, 300});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(log, std::vector<std::string>{"end a"});
}

}  // namespace
}  // namespace engine::test
