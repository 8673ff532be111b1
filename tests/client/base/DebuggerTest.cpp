#include "client/base/Debugger.h"

#include "client/base/FightLog.h"
#include "tests/client/startup/StartupFixture.h"

namespace client::testing {
namespace {

class DebuggerTest : public StartupFixture {
  protected:
    std::string logDir() const { return data + "/Log/"; }
    std::vector<std::string> ConsoleLines() const {
        std::vector<std::string> out;
        for (const auto& line : console.lines()) {
            out.push_back(std::string(engine::Console::Prefix(line.level)) + line.text);
        }
        return out;
    }
};

TEST_F(DebuggerTest, GameLogIsNamedAfterItsCreationAndStampsEachLine) {
    ASSERT_TRUE(Debugger::Create(logDir()));
    EXPECT_EQ(Debugger::gameLogPath(), logDir() + "/2024_03_07-09_05_01.game.log");
    Debugger::Log("<Boot> 初始化结束!");
    engine::Clock::Advance((3600 + 61) * 1000);
    Debugger::Log("two\nlines");
    Debugger::WriteGame("direct");

    EXPECT_EQ(ReadFile(Debugger::gameLogPath()),
              "[09:05:01]<Boot> 初始化结束!\r\n[10:06:02]two\nlines\r\n[10:06:02]direct\r\n");
    EXPECT_EQ(ConsoleLines(),
              (std::vector<std::string>{"[I] <Boot> 初始化结束!", "[I] two\nlines"}));
}

TEST_F(DebuggerTest, CreateKeepsAnOpenFileAndCloseForgetsIt) {
    Debugger::Create(logDir());
    const std::string first = Debugger::gameLogPath();
    engine::Clock::Advance(5000);
    EXPECT_TRUE(Debugger::Create(logDir()));
    EXPECT_EQ(Debugger::gameLogPath(), first);
    EXPECT_EQ(LogFiles().size(), 1u);

    Debugger::Close();
    Debugger::Log("console only");
    EXPECT_TRUE(console.Contains("console only"));
    Debugger::Create(logDir());
    EXPECT_EQ(LogFiles(), (std::vector<std::string>{"2024_03_07-09_05_01.game.log",
                                                    "2024_03_07-09_05_06.game.log"}));
    EXPECT_EQ(ReadFile(first), "");
}

struct LevelCase {
    int level;
    std::vector<std::string> console;
    std::vector<std::string> file;
};

TEST_F(DebuggerTest, LevelFiltersConsoleAndFileButNeverTheCrashReporter) {
    ASSERT_TRUE(Debugger::Create(logDir()));
    const std::vector<LevelCase> cases{
        {0, {"[I] i", "[W] w", "[E] e"}, {"i", "WARNING: w", "e"}},
        {1, {"[W] w", "[E] e"}, {"WARNING: w", "e"}},
        {2, {"[E] e"}, {"e"}},
        {3, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        console.Clear();
        Debugger::Close();
        engine::Clock::Advance(1000);  // a new file per level
        Debugger::debugLevel = 0;
        Debugger::Create(logDir());
        Debugger::debugLevel = c.level;
        const auto reportsBefore = crashes->reportCount();

        Debugger::Log("i");
        Debugger::LogWarning("w");
        Debugger::LogError("e");

        EXPECT_EQ(ConsoleLines(), c.console);
        std::vector<std::string> file;
        for (const auto& line : GameLogLines()) file.push_back(line.substr(10));
        EXPECT_EQ(file, c.file);
        ASSERT_EQ(crashes->reportCount(), reportsBefore + 1);
        EXPECT_TRUE(crashes->reports().back().SameAs({"LogError", "e", ""}));
    }
}

TEST_F(DebuggerTest, FormsWithArgumentsFormatAndBadFormatsWriteNothing) {
    Debugger::Create(logDir());
    Debugger::Log("{0}+{1}", {std::int64_t{1}, std::string("a")});
    Debugger::Log("{{always}}", {});
    Debugger::LogWarning("warn {0}", {true});
    Debugger::LogError("kept {0} {{", {});
    Debugger::LogError("err {0}", {2.5});
    EXPECT_THROW(Debugger::Log("{1}", {std::int64_t{1}}), FormatError);
    EXPECT_THROW(Debugger::LogError("{1}", {std::int64_t{1}}), FormatError);

    std::vector<std::string> file;
    for (const auto& line : GameLogLines()) file.push_back(line.substr(10));
    EXPECT_EQ(file,
              (std::vector<std::string>{"1+a", "{always}", "warn True", "kept {0} {{", "err 2.5"}));
    EXPECT_EQ(CrashMessages(), (std::vector<std::string>{"kept {0} {{", "err 2.5"}));
}

TEST_F(DebuggerTest, LevelThreeOpensNoGameLogButTheBattleLogStillOpens) {
    Debugger::debugLevel = 3;
    AppConst::logPath = logDir();
    EXPECT_FALSE(Debugger::Create(logDir()));
    EXPECT_FALSE(std::filesystem::exists(logDir()));

    ASSERT_TRUE(FightLog::Create());
    EXPECT_EQ(FightLog::path(), logDir() + "/2024_03_07-09_05_01.fight.log");
    FightLog::Log("round 1");
    FightLog::Close();
    FightLog::Log("after close");
    EXPECT_EQ(ReadFile(logDir() + "/2024_03_07-09_05_01.fight.log"), "round 1\r\n");
    EXPECT_EQ(ConsoleLines(), (std::vector<std::string>{"[I] round 1"}));
}

TEST_F(DebuggerTest, MarkEndWritesTheElapsedMillisecondsOfTheFirstStart) {
    Debugger::Create(logDir());
    Debugger::debugLevel = 3;  // not subject to the level
    Debugger::MarkStart("load");
    engine::Clock::Advance(1500);
    Debugger::MarkStart("load");  // keeps the first start
    engine::Clock::Advance(250);
    Debugger::MarkEnd("load");
    Debugger::MarkEnd("load");
    Debugger::MarkEnd("never");
    EXPECT_EQ(GameLogLines(), (std::vector<std::string>{"[09:05:02]load usetime:1750"}));
    EXPECT_TRUE(console.lines().empty());
}

}  // namespace
}  // namespace client::testing
