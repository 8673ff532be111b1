// Debugger and FightLog as the scripts call them.

#include "client/base/Debugger.h"
#include "client/base/FightLog.h"
#include "tests/client/scripting/LuaFixture.h"

namespace client::testing {
namespace {

class ScriptLogTest : public LuaFixture {
  protected:
    // Uses the fixture's Lua manager, so Start has to come first.
    void Run(const std::string& code) { lua->lua()->DoString(code, "test"); }
};

TEST_F(ScriptLogTest, ScriptsLogAnyValueAndFormatWithATableOfArguments) {
    Start("");
    // The directory is handed over as a global because the script passes it to Debugger.Create
    // itself.
    engine::lua::SetGlobal(*lua->lua(), "logDir", data + "/Log/");
    // With an argument table the text is a format: {1:D3} turns 7 into 007, and { n = 2 } stands
    // for two nil arguments, which leaves just the bar. LogWarning then turns {{}} into {}, while
    // LogError with an empty table keeps {{0}} as written.
    Run(R"(
assert(Debugger.Create(logDir))
Debugger.Log(true)
Debugger.Log(nil)
Debugger.Log(2.5)
Debugger.Log(1e20)
Debugger.Log("{0}-{1:D3}-{2}", { "a", 7, false })
Debugger.Log("{0}|{1}", { n = 2 })
Debugger.LogWarning(false)
Debugger.LogWarning("w{{}}", {})
Debugger.LogError("{{0}} kept", {})
Debugger.LogError("e{0}", { 1.5 })
Debugger.LogError(12)
)");
    // Read before Close, which empties the path.
    const std::string path = Debugger::gameLogPath();
    Run("Debugger.Close() Debugger.Log('console only')");
    EXPECT_EQ(Debugger::gameLogPath(), "");
    EXPECT_EQ(ReadFile(path),
              "[09:05:01]True\r\n[09:05:01]\r\n[09:05:01]2.5\r\n[09:05:01]1E+20\r\n"
              "[09:05:01]a-007-False\r\n[09:05:01]|\r\n[09:05:01]WARNING: False\r\n"
              "[09:05:01]w{}\r\n[09:05:01]{{0}} kept\r\n[09:05:01]e1.5\r\n[09:05:01]12\r\n");
    // The three LogError texts reach the crash reporter; the plain and warning lines do not.
    EXPECT_EQ(CrashMessages(), (std::vector<std::string>{"{{0}} kept", "e1.5", "12"}));
    EXPECT_TRUE(console.Contains("console only"));

    Run("assert(Debugger.Create(logDir)) Debugger.Log('reopened')");
    EXPECT_NE(Debugger::gameLogPath(), "");
    EXPECT_NE(ReadFile(Debugger::gameLogPath()).find("reopened"), std::string::npos);
}

TEST_F(ScriptLogTest, FightLogWritesTheTextOfAnyValue) {
    Start("");
    Run("FightLog.Create() FightLog.Log(true) FightLog.Log(3) FightLog.Close()");
    EXPECT_EQ(LogFiles(), (std::vector<std::string>{"2024_03_07-09_05_01.fight.log"}));
    EXPECT_EQ(ReadFile(AppConst::logPath + "/" + LogFiles()[0]), "True\r\n3\r\n");
}

}  // namespace
}  // namespace client::testing
