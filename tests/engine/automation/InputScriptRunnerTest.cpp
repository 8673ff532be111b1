#include "engine/automation/InputScriptRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/platform/Application.h"
#include "engine/platform/Console.h"
#include "engine/ui/controls/Button.h"
#include "tests/engine/ui/events/EventTestScene.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

// The runner against a real canvas, event system and buttons, on the
// simulated clock (1/60 s a frame).
class InputScriptRunnerTest : public test::EventTestScene {
  protected:
    std::vector<std::string> errors;
    Subscription sink = Console::AddSink([this](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });

    void SetUp() override {
        EventTestScene::SetUp();
        Console::SetEcho(false);
    }
    void TearDown() override { Console::Reset(); }

    Button* MakeButton(const std::string& name, SceneObject* parent, Vector2 position, int& clicks,
                       std::vector<Subscription>& subs) {
        auto* button =
            MakeImage(name, parent, {120, 40}, position)->sceneObject()->AddComponent<Button>();
        subs.push_back(button->onClick().Subscribe([&clicks] { ++clicks; }));
        return button;
    }

    static InputScript Script(std::string_view text) {
        auto r = InputScript::Parse(text, "test");
        EXPECT_TRUE(r.script) << r.error;
        return r.script ? *r.script : InputScript{};
    }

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
    cover->sceneObject()->nodeAs<RectNode>()->SetSizeDelta({1600, 900});

    InputScriptRunner runner(player, Script("click Panel/OkBtn timeout 5\n"));
    player.RunFrames(10);
    EXPECT_FALSE(runner.finished());
    panel->SetActive(true);  // now active, but the cover is on top
    player.RunFrames(10);
    EXPECT_FALSE(runner.finished());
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
    InputScriptRunner runner(player,
                             Script("click Box/OkBtn unless Login\nclick Login\nwait 1\nquit 7\n"));
    RunUntilFinished(runner, 120);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 7);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace engine
