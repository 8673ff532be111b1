/*
 * Checks the parser that turns the text of an input script into a list of commands, and the loader
 * that reads such text from a file. Valid scripts are parsed in one go and the commands compared
 * field by field. Invalid ones come from a table that pairs a text with a part of its expected
 * error. A result holds either a script or a one-line message, which for syntax errors begins with
 * the source name and line number.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/input/InputScript.h"

namespace engine {
namespace {

using Kind = InputCommand::Kind;
using Names = std::vector<std::string>;

TEST(InputScriptParseTest, GoodLines) {
    // Mixes what an edited file may contain: a UTF-8 byte order mark, CRLF and LF endings,
    // indentation, a comment after a command, and a last line without a line break.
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
    // Nine lines give seven commands, since the comment line and the blank line produce none.
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[0].kind, Kind::Click);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].path, (Names{"AssetsUpdate", "ConfirmBox", "OkBtn"}));
    EXPECT_EQ(c[0].unless, Names{"UI_Login"});
    // A click without a timeout option gets the default.
    EXPECT_EQ(c[0].seconds, InputCommand::kDefaultTimeout);
    // Quotes keep the space inside a name, but the slash within them still separates names.
    EXPECT_EQ(c[1].path, (Names{"Main Menu", "Play"}));
    EXPECT_EQ(c[1].seconds, 2.5);
    EXPECT_TRUE(c[1].unless.empty());
    // Here timeout comes before unless, and both are picked up.
    EXPECT_EQ(c[2].unless, Names{"B c"});
    EXPECT_EQ(c[2].seconds, 1);
    EXPECT_EQ(c[3].kind, Kind::Wait);
    EXPECT_EQ(c[3].seconds, 0);
    EXPECT_EQ(c[4].seconds, 1.5);
    EXPECT_EQ(c[5].kind, Kind::Quit);
    // A quit without a number means exit code 0.
    EXPECT_EQ(c[5].exitCode, 0);
    EXPECT_EQ(c[6].exitCode, 4);
    EXPECT_EQ(c[6].line, 9);
    EXPECT_EQ(r.script->source, "demo.txt");
}

TEST(InputScriptParseTest, GestureAndDeviceLines) {
    const auto r = InputScript::Parse(
        "tap 10,20.5\n"
        "drag -5,6 \"Map/Target Cell\" hold 0.25 over 2\n"
        "drag A 7,8\n"
        "pinch 800,450 100 300 over 1\n"
        "hold UI_Main/Btn 1.5\n"
        "type \"李 四\"\n"
        "key Escape\n"
        "orient left\n"
        "orient right\n"
        "tilt 0,-1,0.5\n",
        "in");
    ASSERT_TRUE(r.script) << r.error;
    const auto& c = r.script->commands;
    ASSERT_EQ(c.size(), 10u);
    EXPECT_EQ(c[0].kind, Kind::Tap);
    // An end of a gesture is either a screen point or an object path; from and to each have a
    // member for both forms.
    EXPECT_EQ(c[0].from.point, (Vector2{10, 20.5f}));
    EXPECT_EQ(c[1].kind, Kind::Drag);
    EXPECT_EQ(c[1].from.point, (Vector2{-5, 6}));
    // The two ends are independent: this drag goes from a point to a path, the next one from a
    // path to a point.
    EXPECT_EQ(c[1].to.path, (Names{"Map", "Target Cell"}));
    EXPECT_EQ(c[1].over, 2);
    EXPECT_EQ(c[1].hold, 0.25);
    EXPECT_EQ(c[2].from.path, Names{"A"});
    EXPECT_EQ(c[2].to.point, (Vector2{7, 8}));
    EXPECT_EQ(c[2].over, InputCommand::kDefaultOver);
    // Without the options, over falls back to its default while hold is zero.
    EXPECT_EQ(c[2].hold, 0);
    EXPECT_EQ(c[3].kind, Kind::Pinch);
    EXPECT_EQ(c[3].spreadFrom, 100);
    EXPECT_EQ(c[3].spreadTo, 300);
    EXPECT_EQ(c[3].over, 1);
    EXPECT_EQ(c[4].kind, Kind::Hold);
    EXPECT_EQ(c[4].from.path, (Names{"UI_Main", "Btn"}));
    // For the hold command the required number lands in the same field that a drag fills from its
    // hold option.
    EXPECT_EQ(c[4].hold, 1.5);
    EXPECT_EQ(c[5].kind, Kind::Type);
    // The text to type is stored in the file member. The quotes keep its space, and the UTF-8
    // characters come through unchanged.
    EXPECT_EQ(c[5].file, "李 四");
    EXPECT_EQ(c[6].key, KeyCode::Escape);
    // The direction is a single flag: false is left, true is right.
    EXPECT_FALSE(c[7].right);
    EXPECT_TRUE(c[8].right);
    EXPECT_EQ(c[9].acceleration, (Vector3{0, -1, 0.5f}));
}

TEST(InputScriptParseTest, BadLinesNameTheLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tapp A", "in:1: unknown command \"tapp\""},
        {"tap A", "in:1: a screen point X,Y is needed, got \"A\""},
        {"tap 1,2 3", "tap needs one screen point"},
        {"tap 1,x", "a screen point X,Y is needed"},
        {"tap 1,2,3", "a screen point X,Y is needed"},
        {"drag 1,2", "drag needs a start and an end"},
        {"drag 1,2 3,x", "a screen point X,Y is needed, got \"3,x\""},
        {"drag 1,2 A over", "over needs a value"},
        {"drag 1,2 A over -1", "a number of seconds >= 0"},
        {"drag 1,2 A over 1 over 2", "over given twice"},
        {"drag 1,2 A hold 1 hold 2", "hold given twice"},
        {"drag 1,2 A fast 1", "unknown drag option \"fast\""},
        {"pinch 1,2 10", "pinch needs a centre X,Y and two distances"},
        {"pinch 1,2 10 -5", "a distance in pixels >= 0 is needed, got \"-5\""},
        {"pinch 1,2 10 20 hold 1", "unknown pinch option \"hold\""},
        {"hold A", "hold needs a path (or X,Y) and a number of seconds"},
        {"hold A 0", "a positive number of seconds"},
        {"type", "type needs one text"},
        {"type a b", "type needs one text"},
        {"key", "key needs one key name"},
        {"key Enterr", "unknown key \"Enterr\""},
        {"orient up", "orient needs left or right, got \"up\""},
        {"tilt 1,2", "an acceleration X,Y,Z is needed, got \"1,2\""},
        {"tilt 1,2,3 4", "tilt needs one acceleration"},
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
        // One bad line rejects the whole script; the valid "wait 1" of the last case is not
        // returned either.
        EXPECT_FALSE(r.script) << text;
        EXPECT_NE(r.error.find(expected), std::string::npos) << text << " -> " << r.error;
        // The message must stay on one line, even for input of several lines.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    }
}

TEST(InputScriptParseTest, LoadReadsAFileAndRefusesWhatIsNoFile) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("gc_input_script_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = (dir / "input.txt").string();
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before Load opens the file.
    std::ofstream(file) << "wait 1\nclick X timeout\n";
    const auto bad = InputScript::Load(file);
    EXPECT_FALSE(bad.script);
    // Load uses the path it was given as the source name in messages.
    EXPECT_EQ(bad.error, file + ":2: timeout needs a value");
    // Opening for output truncates, which leaves an empty file.
    std::ofstream(file) << "";
    const auto empty = InputScript::Load(file);
    // An empty file is a valid script without commands, not an error.
    ASSERT_TRUE(empty.script) << empty.error;
    EXPECT_TRUE(empty.script->commands.empty());
    // A directory is tried as well as a missing file, because on some systems opening one succeeds
    // and only reading fails.
    for (const std::string& path : {(dir / "missing.txt").string(), dir.string()}) {
        const auto r = InputScript::Load(path);
        EXPECT_FALSE(r.script);
        EXPECT_EQ(r.error, "input script \"" + path + "\" cannot be read");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
