/*
 * Operates toggles, sliders, scrollbars, dropdowns and input fields with queued touches, text and
 * keys, and compares the events their module receives. Each test adds its control under the "Shop"
 * module, runs a frame, then uses At(), Tap() and Drag() to reach it by name. Calls() and
 * Warnings() serve as the record of effects; a sound is detected by the warning it causes when its
 * module is not loaded. Reading Calls() empties it, so the order of checks matters.
 */
#include "client/media/AudioManager.h"
#include "client/resources/ResModuleUtility.h"
#include "client/ui/widgets/UIDropdown.h"
#include "client/ui/widgets/UIInputField.h"
#include "client/ui/widgets/UIScrollSlider.h"
#include "client/ui/widgets/UIScrollbar.h"
#include "client/ui/widgets/UISlider.h"
#include "client/ui/widgets/UIToggle.h"
#include "engine/automation/InputScriptRunner.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/controls/ScrollRect.h"
#include "tests/client/ui/UIFixture.h"

namespace client::testing {
namespace {

using Calls_ = std::vector<std::string>;

// A module "Shop" on the full-screen layer with its own resource handle;
// each test adds its control under it at a place of its own.
class UIControlWidgetsTest : public UIFixture {
  protected:
    UIControlWidgetsTest() {
        StartUI();
        shop = engine::SceneObject::CreateWithNode<engine::RectNode>(
            "Shop", ui->GetLayer(UILayer::FULL)->sceneObject());
        shop->AddComponent<ResModuleUtility>();
        mod = shop->AddComponent<UIMod>();
        mod->resUtility = shop->GetComponent<ResModuleUtility>();
    }

    // Positions are relative to the module and default to the same spot, so a test with two
    // controls must give them separate places. The name is also the key by which At() finds the
    // control.
    template <class T>
    T* Control(const std::string& name, engine::Vector2 size = {200, 60},
               engine::Vector2 at = {0, 0}) {
        engine::SceneObject* object =
            engine::SceneObject::CreateWithNode<engine::RectNode>(name, shop);
        object->nodeAs<engine::RectNode>()->SetSizeDelta(size);
        object->nodeAs<engine::RectNode>()->SetAnchoredPosition(at);
        object->AddComponent<engine::Image>();
        return object->AddComponent<T>();
    }

    // The control's screen centre, plus an offset in screen pixels.
    engine::Vector2 At(const std::string& name, engine::Vector2 offset = {0, 0}) {
        engine::Vector2 centre;
        // EXPECT is used because ASSERT cannot appear in a function that returns a value. On
        // failure the test goes on with whatever centre holds.
        EXPECT_EQ(engine::InputScriptRunner::Unclickable(player, {"Shop", name}, centre), "");
        return centre + offset;
    }

    void Tap(engine::Vector2 p) {
        engine::Input::QueueTouchBegin(0, p);
        player.Frame();
        engine::Input::QueueTouchEnd(0, p);
        player.Frame();
    }

    // The moves are evenly spaced and the last one lands on the end point: from -150 to 150 in 4
    // steps they are -75, 0, 75 and 150. The release comes in a frame of its own.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 4) {
        engine::Input::QueueTouchBegin(0, from);
        player.Frame();
        for (int i = 1; i <= steps; ++i) {
            engine::Input::QueueTouchMove(0, from + (to - from) * (float(i) / float(steps)));
            player.Frame();
        }
        engine::Input::QueueTouchEnd(0, to);
        player.Frame();
    }

    engine::SceneObject* shop = nullptr;
    UIMod* mod = nullptr;
};

TEST_F(UIControlWidgetsTest, ToggleReportsOnlyRealChangesThenTheClick) {
    auto* toggle = Control<UIToggle>("Remember");
    toggle->uiMod = mod;
    toggle->controlID = 3;
    player.Frame();

    Tap(At("Remember"));
    EXPECT_TRUE(toggle->isOn());
    // The value report, event 21 with the new state, comes before the click report, event 22.
    EXPECT_EQ(Calls(), (Calls_{"OnEvent Shop 21 3 true Shop", "OnEvent Shop 22 3 0 Shop"}));

    toggle->SetIsOn(true);  // already on
    EXPECT_TRUE(Calls().empty());
    toggle->SetIsOn(false);
    // A change made by code sends the value report alone, without the click report of a tap.
    EXPECT_EQ(Calls(), (Calls_{"OnEvent Shop 21 3 false Shop"}));
}

TEST_F(UIControlWidgetsTest, SliderReportsPressDragsAndReleaseAndPlaysItsSound) {
    AudioManager::Init();
    AudioManager::instance->AddAudioInfo({.sn = "tick", .name = "tick_clip"});
    auto* slider = Control<UISlider>("Volume", {400, 40});
    slider->uiMod = mod;
    slider->controlID = 5;
    slider->soundSn = "tick";
    player.Frame();
    // The module handle's name goes with the sound; a module that is not
    // loaded makes the audio manager say so with both.
    mod->resUtility->moduleName = "shop_gone";
    // Empties the record, so the press is the first entry checked below.
    Calls();

    Drag(At("Volume", {-150, 0}), At("Volume", {150, 0}));
    const Calls_ calls = Calls();
    // At least a press, one change and a release are needed, or the loop over the middle entries
    // would check nothing. How many changes a drag yields is left open.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front(), "OnEvent Shop 34 5 0 Shop");
    EXPECT_EQ(calls.back(), "OnEvent Shop 34 5 1 Shop");
    for (size_t i = 1; i + 1 < calls.size(); ++i) EXPECT_EQ(calls[i], "OnEvent Shop 31 5 1 Shop");
    EXPECT_GT(slider->value(), 0.75f);
    // Exactly one warning for the whole gesture, so the sound is tried once and not at every
    // change of value.
    EXPECT_EQ(Warnings(),
              (std::vector<std::string>{"<AudioManager> 播放音效tick时，不存在模块shop_gone。"
                                        "如果模块切换过快，属于正常，否则请检查！"}));
}

TEST_F(UIControlWidgetsTest, ControlsRefuseInputWithAForbiddenSecondFinger) {
    AudioManager::Init();
    AudioManager::instance->AddAudioInfo({.sn = "tick", .name = "tick_clip"});
    auto* slider = Control<UISlider>("Volume", {400, 40});
    slider->uiMod = mod;
    slider->soundSn = "tick";
    auto* toggle = Control<UIToggle>("Remember", {200, 60}, {0, -200});
    toggle->uiMod = mod;
    toggle->soundSn = "tick";
    player.Frame();
    mod->resUtility->moduleName = "shop_gone";

    // This finger stays down through both the drag and the tap, so each control sees a second
    // finger at its press.
    engine::Input::QueueTouchBegin(1, {5, 5});
    player.Frame();
    Drag(At("Volume", {-150, 0}), At("Volume", {150, 0}));
    Tap(At("Remember"));
    engine::Input::QueueTouchEnd(1, {5, 5});
    player.Frame();
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(Warnings().empty());  // nothing played
    EXPECT_EQ(slider->value(), 0);
    EXPECT_FALSE(toggle->isOn());

    // A release whose press the gate refused reports nothing either.
    engine::PointerEventData release;
    // Called directly, with no accepted press before it, to show that the control remembers
    // whether it took the press.
    slider->OnPointerUp(release);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(UIControlWidgetsTest, ScrollSliderFollowsAndMovesItsScrollRect) {
    auto* viewObject = engine::SceneObject::CreateWithNode<engine::RectNode>("View", shop);
    auto* view = viewObject->nodeAs<engine::RectNode>();
    view->SetSizeDelta({300, 300});
    // The view spans x from -450 to -150 and the bar from 180 to 220, so drags on the bar cannot
    // hit the view.
    view->SetAnchoredPosition({-300, 0});
    auto* content = engine::SceneObject::CreateWithNode<engine::RectNode>("Content", viewObject)
                        ->nodeAs<engine::RectNode>();
    content->SetSizeDelta({300, 100});
    auto* scroll = viewObject->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);

    auto* slider = Control<UIScrollSlider>("Bar", {40, 300}, {200, 0});
    auto* handle =
        engine::SceneObject::CreateWithNode<engine::RectNode>("Handle", slider->sceneObject())
            ->nodeAs<engine::RectNode>();
    slider->SetHandleRect(handle);
    slider->SetDirection(engine::SlideDirection::BottomToTop);
    slider->scrollRect = scroll;
    slider->uiMod = mod;
    player.Frame();
    player.Frame();
    // Content 100 high fits into a view 300 high, so there is nothing to scroll and the handle is
    // hidden.
    EXPECT_FALSE(handle->sceneObject()->activeSelf());

    // At 900 the content overflows the view by 600: the handle returns, and the slider takes its
    // value from the scroll position.
    content->SetSizeDelta({300, 900});
    scroll->SetVerticalNormalizedPosition(0.25f);
    player.Frame();
    EXPECT_TRUE(handle->sceneObject()->activeSelf());
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);

    Drag(At("Bar", {0, -50}), At("Bar", {0, 100}));
    // Now the other direction: dragging the slider moves the scroll rect, and the two must still
    // agree afterwards.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), slider->value(), 1e-3f);
    EXPECT_GT(slider->value(), 0.7f);
}

TEST_F(UIControlWidgetsTest, ScrollbarReportsValuesBetweenPressAndRelease) {
    auto* bar = Control<UIScrollbar>("Bar", {400, 40});
    auto* handle =
        engine::SceneObject::CreateWithNode<engine::RectNode>("Handle", bar->sceneObject())
            ->nodeAs<engine::RectNode>();
    bar->SetHandleRect(handle);
    bar->uiMod = mod;
    bar->controlID = 8;
    player.Frame();

    // Start and end are the same point, so only the press can change the value and the move adds
    // no further report.
    Drag(At("Bar", {100, 0}), At("Bar", {100, 0}), 1);
    const Calls_ calls = Calls();
    ASSERT_EQ(calls.size(), 3u);
    // The value report arrives before the press report. Only its start is compared, up to "0.",
    // since the remaining digits depend on the exact position.
    EXPECT_EQ(calls[0].substr(0, 20), "OnEvent Shop 71 8 0.");
    EXPECT_EQ(calls[1], "OnEvent Shop 72 8 0 Shop");
    EXPECT_EQ(calls[2], "OnEvent Shop 72 8 1 Shop");
}

TEST_F(UIControlWidgetsTest, DropdownTakesTheNearestModuleAndReportsTheIndex) {
    auto* dropdown = Control<UIDropdown>("Server");
    dropdown->controlID = 4;
    player.Frame();
    // No module was assigned, so the dropdown must have found the one above it by this first
    // frame.
    EXPECT_EQ(dropdown->uiMod.get(), mod);

    dropdown->RushOption({"north", "south", "east"});
    EXPECT_EQ(dropdown->optionTexts(), (std::vector<std::string>{"north", "south", "east"}));
    dropdown->SetValue(2);
    // The single entry also shows that filling the options reported nothing.
    EXPECT_EQ(Calls(), (Calls_{"OnEvent Shop 221 4 2 Shop"}));
    dropdown->RushOption({"only"});
    // One option and not four: RushOption replaces the list instead of adding to it.
    EXPECT_EQ(dropdown->options().size(), 1u);
}

TEST_F(UIControlWidgetsTest, InputFieldRefusesEmojiAndReportsItsText) {
    auto* field = Control<UIInputField>("Name", {300, 60});
    field->uiMod = mod;
    field->controlID = 2;
    field->enableValueChangeEvent = true;
    player.Frame();

    Tap(At("Name"));
    // Typed text goes to the focused field, so nothing after this would mean anything without
    // focus.
    ASSERT_TRUE(field->isFocused());
    engine::Input::QueueText(
        "Al\xF0\x9F\x98\x80"
        "\xE2\x9C\x85"
        "y");  // U+1F600, U+2705
    player.Frame();
    EXPECT_EQ(field->text(), "Aly");
    engine::Input::QueueKeyDown(engine::KeyCode::Return);
    player.Frame();
    // Each accepted character reports the text so far as event 62, and the two refused ones leave
    // no entry. Events 63 and 61 follow, in that order, with the final text.
    EXPECT_EQ(Calls(), (Calls_{"OnEvent Shop 62 2 A Shop", "OnEvent Shop 62 2 Al Shop",
                               "OnEvent Shop 62 2 Aly Shop", "OnEvent Shop 63 2 Aly Shop",
                               "OnEvent Shop 61 2 Aly Shop"}));

    // The check returns the character to insert, or zero to drop it. U+2705 fits in 16 bits, so
    // testing for values above U+FFFF would not catch it, while the Chinese character has to pass.
    EXPECT_EQ(UIInputField::CheckEmoji("", 0, U'\U0001F600'), U'\0');
    EXPECT_EQ(UIInputField::CheckEmoji("", 0, U'\u2705'), U'\0');
    EXPECT_EQ(UIInputField::CheckEmoji("", 0, U'名'), U'名');
}

TEST_F(UIControlWidgetsTest, InputFieldWithoutChangeEventsReportsOnlySubmit) {
    auto* field = Control<UIInputField>("Name", {300, 60});
    field->uiMod = mod;
    player.Frame();
    Tap(At("Name"));
    engine::Input::QueueText("ok");
    player.Frame();
    engine::Input::QueueKeyDown(engine::KeyCode::Return);
    player.Frame();
    // With enableValueChangeEvent left at its default, both 62 and 63 are absent and only 61
    // remains. The 0 is the control ID, which was not set.
    EXPECT_EQ(Calls(), (Calls_{"OnEvent Shop 61 0 ok Shop"}));
}

}  // namespace
}  // namespace client::testing
