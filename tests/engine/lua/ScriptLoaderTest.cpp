/*
 * Checks that both RunScript and Lua's require take their source from a ScriptLoader. The fixture
 * installs an in-memory loader in the vm before the test body runs; a test then fills its map of
 * scripts, runs them, and looks at the globals they set, the errors they raise or the log of
 * reads.
 */
#include "engine/lua/ScriptLoader.h"

#include <map>

#include "tests/engine/lua/LuaTestSupport.h"

namespace engine::lua::test {
namespace {

class MapLoader : public ScriptLoader {
  public:
    // The request is logged before the lookup, so names that are not found show up in reads too. A
    // missing script is reported as an empty optional, which differs from a script with empty
    // text.
    std::optional<std::string> ReadScript(std::string_view name) override {
        reads.emplace_back(name);
        auto it = scripts.find(std::string(name));
        if (it == scripts.end()) return std::nullopt;
        return it->second;
    }
    std::map<std::string, std::string> scripts;
    std::vector<std::string> reads;
};

class ScriptLoaderTest : public LuaTest {
  protected:
    // The member initializer of loader runs before this body, so the loader already exists when it
    // is installed.
    ScriptLoaderTest() { InstallScriptLoader(vm, loader); }
    std::shared_ptr<MapLoader> loader = std::make_shared<MapLoader>();
};

TEST_F(ScriptLoaderTest, RequireAndRunScriptReadThroughTheLoader) {
    loader->scripts["logic/Main"] = "ran = (ran or 0) + 1; local item = require('logic/sub/Item')";
    loader->scripts["logic/sub/Item"] = "items = (items or 0) + 1; return { name = 'item' }";
    RunScript(vm, *loader, "logic/Main");
    RunScript(vm, *loader, "logic/Main");
    EXPECT_EQ(Eval<int>("ran"), 2);
    EXPECT_EQ(Eval<int>("items"), 1);  // require runs a module once
    EXPECT_EQ(Eval<std::string>("require('logic/sub/Item').name"), "item");
    // Main is read again for its second run, while the second require finds the module already
    // loaded and asks the loader for nothing.
    EXPECT_EQ(loader->reads,
              (std::vector<std::string>{"logic/Main", "logic/sub/Item", "logic/Main"}));
}

TEST_F(ScriptLoaderTest, MissingScriptsAreNotFoundErrorsNamingThem) {
    try {
        RunScript(vm, *loader, "logic/Nope");
        ADD_FAILURE() << "no error";
    } catch (const ScriptNotFound& error) {
        EXPECT_STREQ(error.what(), "script \"logic/Nope\" not found");
    }
    EXPECT_NE(ErrorOf("require('logic/Gone')").find("require: script \"logic/Gone\" not found"),
              std::string::npos);
}

TEST_F(ScriptLoaderTest, ErrorsCarryTheScriptNameAndFilesAreNotSearched) {
    loader->scripts["logic/Broken"] = "local x = \n error('boom')";
    try {
        RunScript(vm, *loader, "logic/Broken");
        ADD_FAILURE() << "no error";
    } catch (const LuaError& error) {
        EXPECT_EQ(error.message(), "logic/Broken.lua:2: boom");
        EXPECT_NE(error.traceback().find("logic/Broken.lua:2"), std::string::npos);
    }
    // A name that already ends in .lua must not get the suffix twice in messages. Position 0 means
    // that the message starts with the script name.
    loader->scripts["utils/Json.lua"] = "error('bad json')";
    EXPECT_EQ(ErrorOf("require('utils/Json.lua')").find("utils/Json.lua:1: bad json"), 0u);
    // Only the preload table and the loader: no Lua files or C libraries from disk.
    EXPECT_EQ(Eval<int>("#package.loaders"), 2);
    Run("package.preload.fromPreload = function() return 'p' end");
    EXPECT_EQ(Eval<std::string>("require('fromPreload')"), "p");
}

}  // namespace
}  // namespace engine::lua::test
