#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/input/InputScript.h"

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

}  // namespace
}  // namespace engine
