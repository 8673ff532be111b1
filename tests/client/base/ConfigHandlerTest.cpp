#include "client/base/ConfigHandler.h"

#include "engine/lua/Lua.h"
#include "engine/platform/PackageFiles.h"
#include "engine/reflect/Module.h"

#include "tests/client/startup/StartupFixture.h"

namespace client::testing {
namespace {

using Entries = std::vector<ConfigHandler::Entry>;

struct LineCase {
    std::string line;
    Entries entries;
};

class ConfigLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ConfigLineTest, OneLineGivesItsEntry) {
    ConfigHandler config;
    EXPECT_TRUE(config.OpenFromMemory(GetParam().line));
    EXPECT_EQ(config.entries(), GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ConfigLineTest,
    ::testing::Values(LineCase{"a=b", {{"a", "b"}}}, LineCase{"a==b", {{"a", "=b"}}},
                      LineCase{"x=1=2", {{"x", "1=2"}}}, LineCase{"a = b", {{"a ", " b"}}},
                      LineCase{"  k=v \t\r", {{"k", "v"}}}, LineCase{"key", {{"key", ""}}},
                      LineCase{"=value", {{"=value", ""}}}, LineCase{"k=", {{"k", ""}}},
                      LineCase{"#a=b", {}}, LineCase{"  # a", {}}, LineCase{"   ", {}},
                      LineCase{"中文=数值", {{"中文", "数值"}}},
                      LineCase{"\u3000k=v\u3000", {{"k", "v"}}}, LineCase{"\u00A0#comment", {}}));

TEST(ConfigValueTest, NumbersAreWrittenInTheirShortestExactText) {
    ConfigHandler config;
    config.WriteValue("f", 0.1f, true);
    config.WriteValue("d", 2.5, true);
    config.WriteValue("sum", 0.1 + 0.2, true);
    config.WriteValue("whole", 1e15, true);
    config.WriteValue("huge", 1e300, true);
    config.WriteValue("flag", true, true);
    config.WriteValue("n", -7, true);
    enum class Level : std::uint8_t { High = 3 };
    config.WriteValue("level", Level::High, true);
    EXPECT_EQ(config.entries(), (Entries{{"f", "0.1"},
                                         {"d", "2.5"},
                                         {"sum", "0.30000000000000004"},
                                         {"whole", "1000000000000000"},
                                         {"huge", "1e+300"},
                                         {"flag", "True"},
                                         {"n", "-7"},
                                         {"level", "3"}}));
}

TEST(ConfigValueTest, ScriptsWriteAnyValueAsItsStoredText) {
    engine::lua::LuaState vm;
    engine::reflect::OpenScripts(vm);
    const std::pair<const char*, const char*> cases[] = {
        {"7", "7"},
        {"-3", "-3"},
        {"0.1", "0.1"},
        {"1/3", "0.3333333333333333"},
        {"2^53", "9007199254740992"},
        {"2^62", "4611686018427387904"},
        {"1e300", "1e+300"},
        {"1/0", "Infinity"},
        {"-1/0", "-Infinity"},
        {"0/0", "NaN"},
        {"true", "True"},
        {"false", "False"},
        {"nil", ""},
        {"'text'", "text"},
        {"setmetatable({}, {__tostring = function() return 'obj' end})", "obj"},
    };
    for (const auto& [expression, text] : cases) {
        const std::string script = std::string("local c = ConfigHandler.New()\n") +
                                   "c:WriteValue('k', " + expression + ", true)\n" +
                                   "return c:ReadValue('k', 'absent')";
        EXPECT_EQ(vm.Load(script, "test").Call<std::string>(), text) << expression;
    }
}

class ConfigHandlerTest : public StartupFixture {};

TEST_F(ConfigHandlerTest, RewritesEachKeyOnceInFirstSeenOrderWithTheLastValue) {
    const std::string source =
        dir.Write("in.txt", "\xEF\xBB\xBF# settings\r\nb=1\r\n\r\na=2\nb=3\n#c=4\n");
    const std::string target = data + "/Config/deep/out.txt";
    ConfigHandler config;
    ASSERT_TRUE(config.Open(source));
    EXPECT_EQ(config.entries(), (Entries{{"b", "3"}, {"a", "2"}}));

    ConfigHandler copy;
    copy.Open(target);  // missing: remembers the path only
    copy.Copy(config);
    EXPECT_EQ(ReadFile(target), "b=3\r\na=2\r\n");

    copy.WriteValue("n", 5, true);
    EXPECT_EQ(ReadFile(target), "b=3\r\na=2\r\n");  // only recorded
    copy.WriteValue("a", std::string("new"));
    copy.WriteValue("f", 0.5);
    EXPECT_EQ(ReadFile(target), "b=3\r\na=new\r\nn=5\r\nf=0.5\r\n");
    EXPECT_EQ(copy.ReadValue("n", "-"), "5");
    EXPECT_EQ(copy.ReadValue("absent", "-"), "-");
}

TEST_F(ConfigHandlerTest, OpenResultsAndWhatTheyClear) {
    ConfigHandler config;
    EXPECT_FALSE(config.OpenFromMemory(""));
    EXPECT_TRUE(config.OpenFromMemory("# only a comment"));
    EXPECT_TRUE(config.entries().empty());

    config.OpenFromMemory("kept=1");
    EXPECT_TRUE(config.OpenFromMemory("added=2"));  // adds to the map
    EXPECT_EQ(config.entries().size(), 2u);

    EXPECT_FALSE(config.Open(data + "/missing.txt"));
    EXPECT_TRUE(config.entries().empty());
    EXPECT_EQ(config.fileName(), data + "/missing.txt");

    config.OpenFromMemory("kept=1");
    EXPECT_FALSE(config.OpenFromStreamingAssets("missing.txt"));
    EXPECT_TRUE(config.entries().empty());
    EXPECT_TRUE(console.Contains("GetDataFromWWW www.error: "));
}

TEST_F(ConfigHandlerTest, PackagedFilesAreReadThroughThePackageRequest) {
    WritePackageFile("app.txt", "Zone=3\r\n");
    WritePackageFile("Data/table.txt", "row=1\r\n");
    ConfigHandler config;
    ASSERT_TRUE(config.OpenFromStreamingAssets("app.txt"));
    EXPECT_EQ(config.fileName(), package + "/assets/app.txt");
    EXPECT_EQ(engine::PackageFiles::requests().back(), package + "/assets/app.txt");

    ASSERT_TRUE(config.OpenFromData("table.txt"));
    EXPECT_EQ(config.entries(), (Entries{{"Zone", "3"}, {"row", "1"}}));
    EXPECT_EQ(config.fileName(), "");
    // Nowhere to write to: refused and logged, nothing written.
    EXPECT_FALSE(config.Flush());
    EXPECT_TRUE(console.Contains("<ConfigHandler> no file to write to"));
}

TEST_F(ConfigHandlerTest, InvalidUtf8IsReplacedNotPassedOn) {
    ConfigHandler config;
    config.OpenFromMemory("k=\xFF\xFEv");
    EXPECT_EQ(config.ReadValue("k", ""), "\xEF\xBF\xBD\xEF\xBF\xBDv");
}

}  // namespace
}  // namespace client::testing
