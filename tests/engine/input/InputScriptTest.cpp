#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../ui/events/EventTestScene.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/platform/Application.h"
#include "engine/platform/Console.h"
#include "engine/ui/controls/Button.h"

namespace engine {
namespace {

using Kind = InputCommand::Kind;
using Names = std::vector<std::string>;

TEST(InputScriptParseTest, GoodLines) {
    const auto r = InputScript::Parse(
        "\xEF\xBB\xBF# a player's part\r\n"
        "\n"
        "  click AssetsUpdate/ConfirmBox/OkBtn unless UI_Login   # when the box shows\r\n"
        "click \"Main Menu/Play\" timeout 2.5\n"
        "click A timeout 1 unless \"B c\"\n"
        "wait 0\n"
        "wait 1.5\n"
        "quit\n"
        "quit 4",
        "demo.txt");
    ASSERT_TRUE(r.script) << r.error;
    const auto& c = r.script->commands;
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[0].kind, Kind::Click);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].path, (Names{"AssetsUpdate", "ConfirmBox", "OkBtn"}));
    EXPECT_EQ(c[0].unless, Names{"UI_Login"});
    EXPECT_EQ(c[0].seconds, InputCommand::kDefaultTimeout);
    EXPECT_EQ(c[1].path, (Names{"Main Menu", "Play"}));
    EXPECT_EQ(c[1].seconds, 2.5);
    EXPECT_TRUE(c[1].unless.empty());
    EXPECT_EQ(c[2].unless, Names{"B c"});
    EXPECT_EQ(c[2].seconds, 1);
    EXPECT_EQ(c[3].kind, Kind::Wait);
    EXPECT_EQ(c[3].seconds, 0);
    EXPECT_EQ(c[4].seconds, 1.5);
    EXPECT_EQ(c[5].kind, Kind::Quit);
    EXPECT_EQ(c[5].exitCode, 0);
    EXPECT_EQ(c[6].exitCode, 4);
    EXPECT_EQ(c[6].line, 9);
    EXPECT_EQ(r.script->source, "demo.txt");
}

TEST(InputScriptParseTest, BadLinesNameTheLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tap A", "in:1: unknown command \"tap\""},
        {"click", "in:1: click needs an object path"},
        {"click A//B", "in:1: empty name in path \"A//B\""},
        {"click /A", "empty name in path"},
        {"click A/", "empty name in path"},
        {"click \"A", "unterminated quote"},
        {"click A timeout", "timeout needs a value"},
        {"click A timeout 0", "a positive number of seconds"},
        {"click A timeout -1", "a positive number of seconds"},
        {"click A timeout nan", "a positive number of seconds"},
        {"click A timeout 1 timeout 2", "timeout given twice"},
        {"click A unless B unless C", "unless given twice"},
        {"click A unless", "unless needs a value"},
        {"click A B", "unknown click option \"B\""},
        {"wait", "wait needs one number"},
        {"wait 1 2", "wait needs one number"},
        {"wait -0.5", "a number of seconds >= 0"},
        {"wait 1s", "a number of seconds >= 0"},
        {"wait inf", "a number of seconds >= 0"},
        {"quit 256", "an exit code 0..255"},
        {"quit -1", "an exit code 0..255"},
        {"quit 1 2", "quit takes at most an exit code"},
        {"screenshot", "screenshot needs a file name"},
        {"screenshot a.png b.png", "unknown screenshot option \"b.png\""},
        {"screenshot a.png when", "when needs a value"},
        {"screenshot a.png when A when B", "when given twice"},
        {"click A when B", "unknown click option \"when\""},
        {"# fine\nwait 1\nwat 1", "in:3: unknown command"},
    };
    for (const auto& [text, expected] : cases) {
        const auto r = InputScript::Parse(text, "in");
        EXPECT_FALSE(r.script) << text;
        EXPECT_NE(r.error.find(expected), std::string::npos) << text << " -> " << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    }
}

TEST(InputScriptParseTest, LoadReadsAFileAndRefusesWhatIsNoFile) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("gc_input_script_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = (dir / "input.txt").string();
    std::ofstream(file) << "wait 1\nclick X timeout\n";
    const auto bad = InputScript::Load(file);
    EXPECT_FALSE(bad.script);
    EXPECT_EQ(bad.error, file + ":2: timeout needs a value");
    std::ofstream(file) << "";
    const auto empty = InputScript::Load(file);
    ASSERT_TRUE(empty.script) << empty.error;
    EXPECT_TRUE(empty.script->commands.empty());
    for (const std::string& path : {(dir / "missing.txt").string(), dir.string()}) {
        const auto r = InputScript::Load(path);
        EXPECT_FALSE(r.script);
        EXPECT_EQ(r.error, "input script \"" + path + "\" cannot be read");
    }
    std::filesystem::remove_all(dir);
}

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
