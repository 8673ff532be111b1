/*
 * Checks how a script name is turned into a place to read it from, in both resource modes. With
 * plain files the loader tries its search directories in order; with bundles it derives a bundle
 * key and an asset name from the script name and the CPU prefix. The tests plant scripts whose
 * code sets or returns a distinct value, start the LuaManager, run the scripts by name and tell
 * from the value which copy was loaded. Mode, pointer size and scripts have to be in place before
 * Start.
 */
#include "client/scripting/LuaLoader.h"

#include "tests/client/scripting/LuaFixture.h"

namespace client::testing {
namespace {

TEST(LuaLoaderNames, BundleKeyAndAssetNameOfAScript) {
    struct Case {
        const char* name;
        const char* cpu;
        const char* key;
        const char* asset;
    };
    // The first folder, in lower case, picks the bundle, and the part after the last slash names
    // the asset. Folders between them are lost, so "logic/sub/Item" and "logic/Item" mean the same
    // asset. A name without a folder gets the key "lua" with no CPU prefix, and an existing ".lua"
    // ending is not doubled.
    const Case cases[] = {
        {"logic/Main", "64_", "lua_64_logic", "Main.lua.bytes"},
        {"logic/sub/Item", "64_", "lua_64_logic", "Item.lua.bytes"},
        {"UI/Login", "32_", "lua_32_ui", "Login.lua.bytes"},
        {"Main", "64_", "lua", "Main.lua.bytes"},
        {"/rooted", "64_", "lua", "rooted.lua.bytes"},  // a slash at 0 names no folder
        {"utils/Json.lua", "32_", "lua_32_utils", "Json.lua.bytes"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LuaLoader::BundleKey(c.name, c.cpu), c.key) << c.name;
        EXPECT_EQ(LuaLoader::AssetName(c.name), c.asset) << c.name;
    }
}

using LuaLoaderTest = LuaFixture;

TEST_F(LuaLoaderTest, PlainFilesComeFromTheThreeDirectoriesInOrder) {
    UsePointerSize(8);
    // "Pick" and "Second" each exist in two directories, so the combined result "dataLuaToLua"
    // comes out only if the earlier directory wins both times.
    Source("logic/Pick.lua", "picked = 'data'");
    Source("Lua/logic/Pick.lua", "picked = 'Lua'");
    Source("Lua/logic/Second.lua", "second = 'Lua'");
    Source("ToLua/logic/Second.lua", "second = 'ToLua'");
    Source("ToLua/Third.lua", "third = 'ToLua'");
    LuaManager& manager = Start("");
    const std::string appData = dir.str() + "/source";
    EXPECT_EQ(manager.loader()->searchPaths(),
              (std::vector<std::string>{appData, appData + "/Lua", appData + "/ToLua"}));
    EXPECT_EQ(manager.cpuTypeStr(), "32_");  // 8-byte pointers count only in bundle mode
    EXPECT_TRUE(manager.loader()->bundles().empty());

    manager.DoFile("logic/Pick");
    manager.DoFile("logic/Second");
    manager.lua()->DoString("require('Third')", "test");
    EXPECT_EQ(Eval<std::string>("picked .. second .. third"), "dataLuaToLua");
    EXPECT_THROW(manager.DoFile("logic/Absent"), engine::lua::ScriptNotFound);
}

TEST_F(LuaLoaderTest, BundleModeWithEightBytePointersReadsTheSixtyFourBitBundles) {
    // Must precede Start, which decides by this mode whether it writes plain files or bundles.
    AppConst::resourceMode = 1;
    UsePointerSize(8);
    Script("lua_64_logic", "Item.lua.bytes", "item = 'logic'");
    Script("lua_64_tolua", "Helper.lua.bytes", "return 'helper'");
    Script("lua_64_ui", "Login.lua.bytes", "login = 'ui'");
    // A decoy with the same asset name under the other CPU prefix; choosing the wrong bundle would
    // change the final string.
    Script("lua_32_logic", "Item.lua.bytes", "item = 'wrong bundle'");
    LuaManager& manager = Start("");
    EXPECT_EQ(manager.cpuTypeStr(), "64_");
    std::vector<std::string> keys;
    for (const auto& [key, bundle] : manager.loader()->bundles()) keys.push_back(key);
    // The tolua bundle is here because Start adds the support script to it as well. The 32-bit
    // bundle is in the package but must not be loaded.
    EXPECT_EQ(keys, (std::vector<std::string>{"lua_64_logic", "lua_64_tolua", "lua_64_ui"}));
    EXPECT_EQ(ModulesOf("lua_64_logic"), std::vector<std::string>{"lua"});

    manager.DoFile("logic/sub/Item");
    manager.DoFile("UI/Login");
    // 'Helper' has no folder, so its key is plain "lua", which is not among the loaded bundles. It
    // is found in the tolua bundle, which serves as the fallback.
    EXPECT_EQ(Eval<std::string>("item .. login .. require('Helper')"), "logicuihelper");
    // No bundle "lua_64_fightview": the fallback bundle has no such script either.
    EXPECT_THROW(manager.DoFile("fightview/Stage"), engine::lua::ScriptNotFound);
}

TEST_F(LuaLoaderTest, BundleModeWithFourBytePointersKeepsThirtyTwo) {
    AppConst::resourceMode = 1;
    UsePointerSize(4);
    Script("lua_32_protocols", "Msg.lua.bytes", "msg = 32");
    LuaManager& manager = Start("");
    EXPECT_EQ(manager.cpuTypeStr(), "32_");
    EXPECT_TRUE(manager.loader()->bundles().contains("lua_32_protocols"));
    manager.DoFile("protocols/Msg");
    EXPECT_EQ(Eval<int>("msg"), 32);
}

TEST_F(LuaLoaderTest, ScriptsChangingCpuTypeStrSteerTheLookups) {
    AppConst::resourceMode = 1;
    UsePointerSize(8);
    Script("lua_64_logic", "Item.lua.bytes", "return 'item'");
    LuaManager& manager = Start("");
    // The script assigns the manager's property, and the loader has to see the change at once: the
    // next lookup of "logic/Item" goes to "lua_32_logic", which this package lacks.
    manager.lua()->DoString("LuaManager.instance.cpuTypeStr = '32_'", "test");
    EXPECT_EQ(manager.cpuTypeStr(), "32_");
    EXPECT_EQ(manager.loader()->cpuTypeStr(), "32_");
    EXPECT_THROW(manager.DoFile("logic/Item"), engine::lua::ScriptNotFound);
    manager.lua()->DoString("LuaManager.instance.cpuTypeStr = '64_'", "test");
    // Restoring the prefix makes the same name load again, so the failed attempt left nothing
    // behind that blocks it.
    EXPECT_EQ(Eval<std::string>("require('logic/Item')"), "item");
}

}  // namespace
}  // namespace client::testing
