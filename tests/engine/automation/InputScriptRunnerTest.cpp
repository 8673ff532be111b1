/*
 * Plays short text scripts through an InputScriptRunner against live buttons and checks the
 * clicks, touches, keys and exit codes that result. Each player frame moves the runner on; what it
 * queues shows up in Input a frame later, and the event system turns touches into button clicks.
 * Failures arrive by two routes, an error line caught by the console sink and a quit request with
 * its code in Application. Expected positions assume a 1600 by 900 screen with the canvas origin
 * at its centre, so a button at -400,0 is touched at 400,450.
 */
#include "engine/automation/InputScriptRunner.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Application.h"
#include "engine/platform/Console.h"
#include "engine/platform/Screen.h"
#include "engine/ui/controls/Button.h"
#include "tests/engine/ui/events/EventTestScene.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

// The runner against a real canvas, event system and buttons, on the
// simulated clock (1/60 s a frame).
class InputScriptRunnerTest : public test::EventTestScene {
  protected:
    // Declared before the sink, which writes into it, so it is still alive when the sink is
    // destroyed.
    std::vector<std::string> errors;
    Subscription sink = Console::AddSink([this](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });

    void SetUp() override {
        EventTestScene::SetUp();
        Console::SetEcho(false);
    }
    void TearDown() override { Console::Reset(); }

    // The click handler keeps a reference to the counter, so the counter has to live as long as
    // clicks can arrive. The subscription goes into subs for the caller to hold.
    Button* MakeButton(const std::string& name, SceneObject* parent, Vector2 position, int& clicks,
                       std::vector<Subscription>& subs) {
        auto* button =
            MakeImage(name, parent, {120, 40}, position)->sceneObject()->AddComponent<Button>();
        subs.push_back(button->onClick().Subscribe([&clicks] { ++clicks; }));
        return button;
    }

    // The name "test" is what error messages show before the line number, as in "test:2". A parse
    // error fails the test but yields an empty script, so the caller can run on without reading an
    // empty result.
    static InputScript Script(std::string_view text) {
        auto r = InputScript::Parse(text, "test");
        EXPECT_TRUE(r.script) << r.error;
        return r.script ? *r.script : InputScript{};
    }

    // The runner counts as finished once it has queued its last input, before that input has been
    // handled, hence the extra frames. The limit keeps a stuck script from looping forever.
    void RunUntilFinished(InputScriptRunner& runner, int maxFrames) {
        for (int i = 0; i < maxFrames && !runner.finished(); ++i) player.Frame();
        player.RunFrames(2);  // the last tap reaches the event system
    }
};

TEST_F(InputScriptRunnerTest, ClickWaitsUntilTheButtonCanBeClickedThenTapsItsCentre) {
    std::vector<Subscription> subs;
    int okClicks = 0, decoyClicks = 0, coverClicks = 0;
    SceneObject* panel = MakeRect("Panel", canvas)->sceneObject();
    Button* ok = MakeButton("OkBtn", panel, {300, -200}, okClicks, subs);
    // Same name, other parent: the path picks the one under Panel.
    MakeButton("OkBtn", canvas, {-300, 200}, decoyClicks, subs);
    panel->SetActive(false);
    Button* cover = MakeButton("Cover", canvas, {0, 0}, coverClicks, subs);
    // Fills the whole screen, so the centre of the OK button lies under it and a tap there would
    // hit the cover.
    cover->sceneObject()->nodeAs<RectNode>()->SetSizeDelta({1600, 900});

    // Five seconds are 300 frames, far more than the 20 spent waiting below, so the timeout plays
    // no part.
    InputScriptRunner runner(player, Script("click Panel/OkBtn timeout 5\n"));
    player.RunFrames(10);
    EXPECT_FALSE(runner.finished());
    panel->SetActive(true);  // now active, but the cover is on top
    player.RunFrames(10);
    EXPECT_FALSE(runner.finished());
    // The runner has to hold back its tap while something covers the button, not tap and hit the
    // cover.
    EXPECT_EQ(coverClicks, 0);

    cover->sceneObject()->SetActive(false);
    RunUntilFinished(runner, 10);
    EXPECT_TRUE(runner.finished());
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(decoyClicks, 0);
    EXPECT_EQ(events->currentSelectedObject(), ok->sceneObject());
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_TRUE(errors.empty());
}

TEST_F(InputScriptRunnerTest, ClicksRunInOrderWithWaitsBetween) {
    std::vector<Subscription> subs;
    std::vector<std::string> order;
    int a = 0, b = 0;
    MakeButton("A", canvas, {-200, 0}, a, subs);
    Button* buttonB = MakeButton("B", canvas, {200, 0}, b, subs);
    // A second handler on B notes how often A had been clicked by then. "B@1" proves that the
    // first click on A was delivered before B and the last one after it.
    subs.push_back(
        buttonB->onClick().Subscribe([&] { order.push_back("B@" + std::to_string(a)); }));

    InputScriptRunner runner(player, Script("click A\nwait 0.5\nclick B\nclick A\n"));
    RunUntilFinished(runner, 200);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(order, Names{"B@1"});
}

TEST_F(InputScriptRunnerTest, TimeOutQuitsWithItsCodeAndNamesThePath) {
    std::vector<Subscription> subs;
    int clicks = 0;
    MakeButton("Later", canvas, {0, 0}, clicks, subs)->sceneObject()->SetActive(false);
    // The limit runs from the start of the click, not of the script: 6 frames of wait and 30 of
    // timeout end after about 36 frames, between the two checks. The third line never runs, which
    // is why a single error is expected.
    InputScriptRunner runner(player, Script("wait 0.1\nclick Later timeout 0.5\nclick Later\n"));
    player.RunFrames(30);  // 0.5 s: the click still waits
    EXPECT_FALSE(Application::quitRequested());
    player.RunFrames(20);
    EXPECT_TRUE(runner.finished());
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), InputScriptRunner::kTimeoutExitCode);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "InputScript: test:2: \"Later\" not clickable within 0.5 s: it is inactive");
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputScriptRunnerTest, UnlessSkipsTheClickOnceTheOtherObjectIsActive) {
    std::vector<Subscription> subs;
    int clicks = 0;
    MakeButton("Login", canvas, {0, 0}, clicks, subs);
    // No Box/OkBtn exists, so without the condition the first click would wait until it timed out.
    // Login is active from the start, so that click is dropped without an error.
    InputScriptRunner runner(player,
                             Script("click Box/OkBtn unless Login\nclick Login\nwait 1\nquit 7\n"));
    // Two seconds of frames cover the one-second wait and the tap before it.
    RunUntilFinished(runner, 120);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 7);
    EXPECT_TRUE(errors.empty());
}

// The touches of each frame as text: "finger:phase@x,y" joined by blanks.
std::string Phases() {
    // Indexed by the phase's integer value, so the order must match the enumerators of the touch
    // phase.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    std::string text;
    for (const Touch& t : Input::touches()) {
        if (!text.empty()) text += ' ';
        text +=
            fmt::format("{}:{}@{},{}", t.fingerId, names[int(t.phase)], t.position.x, t.position.y);
    }
    return text;
}

// Reads the touches after each frame, giving one entry per frame; a frame without touches gives an
// empty string.
std::vector<std::string> PlayFrames(Player& player, int frames) {
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
        player.Frame();
        seen.push_back(Phases());
    }
    return seen;
}

TEST_F(InputScriptRunnerTest, GesturesShowTheirTouchPhasesFrameByFrame) {
    // Each list opens with the frame that queues the gesture and closes with one where the touch
    // is gone. A duration is counted in 1/60 s frames: 0.05 s is three, so a drag to 60,30 moves
    // by 20,10. With 0.025 s, one and a half frames, the first move covers two thirds of the way,
    // from 10 to 50, and the second stops at the end. A pinch from 100 to 400 apart moves each
    // finger 50 a frame.
    const std::vector<std::pair<std::string, Names>> cases = {
        {"tap 100,200", {"", "0:Began@100,200", "0:Ended@100,200", ""}},
        {"drag 0,0 60,30 over 0.05",
         {"", "0:Began@0,0", "0:Moved@20,10", "0:Moved@40,20", "0:Moved@60,30", "0:Ended@60,30",
          ""}},
        {"drag 0,0 60,0 over 0", {"", "0:Began@0,0", "0:Moved@60,0", "0:Ended@60,0", ""}},
        {"drag 10,10 70,10 over 0.025 hold 0.05",
         {"", "0:Began@10,10", "0:Moved@50,10", "0:Moved@70,10", "0:Stationary@70,10",
          "0:Stationary@70,10", "0:Ended@70,10", ""}},
        {"pinch 800,450 100 400 over 0.05",
         {"", "0:Began@750,450 1:Began@850,450", "0:Moved@700,450 1:Moved@900,450",
          "0:Moved@650,450 1:Moved@950,450", "0:Moved@600,450 1:Moved@1000,450",
          "0:Ended@600,450 1:Ended@1000,450", ""}},
        {"hold 5,5 0.05",
         {"", "0:Began@5,5", "0:Stationary@5,5", "0:Stationary@5,5", "0:Ended@5,5", ""}},
    };
    for (const auto& [text, expected] : cases) {
        // Input is shared by all cases, so it is cleared to keep one gesture's touches out of the
        // next.
        Input::Reset();
        InputScriptRunner runner(player, Script(text));
        EXPECT_EQ(PlayFrames(player, int(expected.size())), expected) << text;
        EXPECT_TRUE(runner.finished()) << text;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(InputScriptRunnerTest, DragBetweenObjectsAndHoldOnOne) {
    std::vector<Subscription> subs;
    int clicks = 0;
    MakeButton("From", canvas, {-400, 0}, clicks, subs);
    MakeButton("To", canvas, {400, 100}, clicks, subs);
    InputScriptRunner runner(player, Script("drag From To over 0\nhold To 0.02\n"));
    // The hold begins in the frame right after the drag ends, with no empty frame between
    // commands. Its 0.02 s is more than one frame, so the release comes two frames after the touch
    // began.
    EXPECT_EQ(PlayFrames(player, 8),
              (Names{"", "0:Began@400,450", "0:Moved@1200,550", "0:Ended@1200,550",
                     "0:Began@1200,550", "0:Stationary@1200,550", "0:Ended@1200,550", ""}));
}

TEST_F(InputScriptRunnerTest, AGestureOnAMissingObjectTimesOutLikeAClick) {
    InputScriptRunner runner(player, Script("drag 0,0 Nowhere\n"));
    // The script names no timeout, so the default of 60 s applies: 3600 frames, and two more for
    // the start and rounding.
    player.RunFrames(int(InputCommand::kDefaultTimeout * 60) + 2);
    EXPECT_TRUE(runner.finished());
    EXPECT_EQ(Application::exitCode(), InputScriptRunner::kTimeoutExitCode);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "InputScript: test:1: \"Nowhere\" not shown within 60 s: it does not exist");
}

TEST_F(InputScriptRunnerTest, KeysTextOrientationAndTiltReachTheInput) {
    InputScriptRunner runner(
        player, Script("type \"héllo 1\"\nkey Return\norient right\ntilt 0.5,-1,0.25\n"));
    player.Frame();  // queues the text
    player.Frame();
    // The text and the key press show in the same frame. The accented letter takes two bytes in
    // UTF-8 and must arrive whole.
    EXPECT_EQ(Input::inputString(), "héllo 1");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    player.Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    player.Frame();  // the next command starts after the key is up
    EXPECT_EQ(Input::deviceOrientation(), DeviceOrientation::LandscapeRight);
    // One orient command has to change both the device's reading and the screen's own orientation.
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight);
    EXPECT_EQ(Input::acceleration(), (Vector3{0.5f, -1, 0.25f}));
    EXPECT_TRUE(runner.finished());
}

}  // namespace
}  // namespace engine
