/*
 * Tests text lookup and the choice of language, from C++ and from Lua. The constructor lays out a
 * source tree with two text tables and a language configuration, then creates a resource manager
 * that can find them. Each test sets AppConst::lngType before Init: a nonzero value fixes the
 * language, while 0 lets Init take it from the stored choice file or else from the device.
 * Localization keeps static state, so the fixture resets it before and after each test.
 */
#include "client/resources/Localization.h"

#include <gtest/gtest.h>

#include "app/Modules.h"
#include "client/resources/ResourceManager.h"
#include "engine/core/SceneObject.h"
#include "engine/lua/Lua.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/reflect/Module.h"
#include "tests/client/startup/StartupFixture.h"

namespace client {
namespace {

// Tables as plain files of a source tree (resource mode 0), found through the
// object resource map.
class LocalizationTest : public testing::StartupFixture {
  protected:
    LocalizationTest() {
        Localization::Reset();
        app::InstallHostModules();
        const std::string map =
            "key\tpath\tbundle\n"
            "LocalizationConfig\tAssets/Data/Data/LocalizationConfig.txt\tData_Data\n"
            "localization\tAssets/Data/Data/localization.txt\tData_Data\n"
            "Localization\tAssets/Data/Data/Localization.txt\tData_Data\n";
        Write("resmap_obj", map);
        Write("resmap_prefab", "key\tpath\tbundle\n");
        Write("resmap_sprite", "key\tpath\tbundle\n");
        Write("localizationResConfig", "key\tCN\tEN\n");
        // The id is the language number and the sixth column the device language that selects it.
        // The last two columns are flags: language 1 turns on spaceNewLine, language 2 turns on
        // autoBestFit.
        Write("LocalizationConfig",
              "id\ta\tb\tc\td\tsystem\tfit\tspace\n"
              "1\t\t\t\t\tChineseSimplified\t0\t1\n"
              "2\t\t\t\t\tEnglish\t1\t0\n");
        // The text of lines holds a backslash and an n as two characters, which Get returns as a
        // real line break.
        Write("localization", "id\ttext\nhello\tHello {0}\nlines\ta\\nb\nbraces\tsize {0}\n");
        // This table repeats hello: the first text stays and the repeat is logged, while bye joins
        // the same lookup. The two file names differ only in case, so the fixture needs a file
        // system that tells them apart.
        Write("Localization", "id\ttext\nhello\tsecond\nbye\tBye {0} {1}\n");
        engine::Directories::SetApplicationDataDir(dir.str() + "/source");
        AppConst::resourceMode = 0;
        AppConst::configPath = data + "/Config/";
        // The manager starts last, once the maps, the source directory and the resource mode it
        // depends on are in place.
        engine::SceneObject::Create("Root")->AddComponent<ResourceManager>()->OnInit();
    }
    ~LocalizationTest() override { Localization::Reset(); }

    void Write(const std::string& table, const std::string& text) const {
        dir.Write("source/Data/Data/" + table + ".txt", text);
    }
    void DeviceLanguage(engine::SystemLanguage language) {
        engine::DeviceProfile profile;
        profile.systemLanguage = language;
        engine::Application::Init(profile);
    }
    std::string ChoiceFile() const { return data + "/Config/localization.txt"; }
};

TEST_F(LocalizationTest, TextsLineBreaksPlaceholdersAndErrors) {
    EXPECT_EQ(Localization::Get("hello"), "");  // before Init: silent
    AppConst::lngType = 2;
    Localization::Init();
    EXPECT_EQ(Localization::Get("hello"), "Hello {0}");  // no arguments: unchanged
    EXPECT_EQ(Localization::Get("hello", {std::string("you")}), "Hello you");
    EXPECT_EQ(Localization::Get("lines"), "a\nb");
    // One argument for two placeholders: the text comes back unformatted, and the message checked
    // below gives the count as 1.
    EXPECT_EQ(Localization::Get("bye", {std::int64_t(1)}), "Bye {0} {1}");
    EXPECT_EQ(Localization::Get("missing"), "");
    const auto errors = console.texts(engine::LogLevel::Error);
    EXPECT_NE(
        std::find(errors.begin(), errors.end(), "<Localization> 重复的文字表ID：hello--second"),
        errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(), "<Localization> 文本丢失，id = missing"),
              errors.end());
    EXPECT_TRUE(console.Contains("，字符串 = Bye {0} {1}，替换个数 = 1"));
    EXPECT_TRUE(Localization::autoBestFit);
    EXPECT_FALSE(Localization::spaceNewLine);
}

TEST_F(LocalizationTest, FixedLanguageNeverTouchesTheChoiceFile) {
    AppConst::lngType = 2;
    Localization::Init();
    EXPECT_FALSE(Localization::IsMultiLanguage());
    // A fixed language refuses the change: the call logs a message and leaves both lngType and the
    // disk alone.
    Localization::SetLanguage(1);
    EXPECT_EQ(AppConst::lngType, 2);
    EXPECT_FALSE(std::filesystem::exists(ChoiceFile()));
    EXPECT_TRUE(console.Contains(
        "<Localization> 当前语言配置不为多语言（Language==0），无法设置当前语言。"));
}

TEST_F(LocalizationTest, FirstStartOfAMultiLanguageBuildTakesTheDeviceLanguage) {
    struct Case {
        engine::SystemLanguage device;
        int chosen;
    };
    // Chinese has no row of its own but ends up with language 1, like ChineseSimplified. French
    // matches nothing, so lngType stays 0 and no choice is stored.
    for (const Case c :
         {Case{engine::SystemLanguage::English, 2},
          Case{engine::SystemLanguage::ChineseSimplified, 1},
          Case{engine::SystemLanguage::Chinese, 1}, Case{engine::SystemLanguage::French, 0}}) {
        Localization::Reset();
        // Each round must start without a stored choice, because the file from the round before
        // would win over the device language.
        std::filesystem::remove(ChoiceFile());
        DeviceLanguage(c.device);
        AppConst::lngType = 0;
        Localization::Init();
        EXPECT_TRUE(Localization::IsMultiLanguage());
        EXPECT_EQ(AppConst::lngType, c.chosen) << int(c.device);
        const bool written = c.chosen != 0;
        EXPECT_EQ(std::filesystem::exists(ChoiceFile()), written);
        if (written) {
            EXPECT_EQ(ReadFile(ChoiceFile()), "CurrLanguage=" + std::to_string(c.chosen) + "\r\n");
        }
    }
}

TEST_F(LocalizationTest, StoredChoiceWinsAndReloadKeepsIt) {
    dir.Write("data/Config/localization.txt", "CurrLanguage=1\r\n");
    DeviceLanguage(engine::SystemLanguage::English);
    AppConst::lngType = 0;
    Localization::Init();
    // The file says 1 while the English device would give 2, so the stored choice takes
    // precedence.
    EXPECT_EQ(AppConst::lngType, 1);
    EXPECT_TRUE(Localization::spaceNewLine);
    Localization::SetLanguage(2);
    EXPECT_EQ(ReadFile(ChoiceFile()), "CurrLanguage=2\r\n");
    Localization::Reload();
    EXPECT_EQ(AppConst::lngType, 2);
    // Only the row of language 2 sets this flag, so it shows that the flags follow the new choice.
    EXPECT_TRUE(Localization::autoBestFit);
}

TEST_F(LocalizationTest, ScriptsReadTextsWithArgumentsOrATable) {
    AppConst::lngType = 2;
    engine::lua::LuaState lua;
    engine::reflect::OpenScripts(lua);
    lua.DoString(R"(
        Localization.Init()
        seen = table.concat({
            Localization.Get("hello"),
            Localization.Get("bye", "a", 2),
            Localization.GetByTable("bye", {"x", "y"}),
            Localization.GetByTable("hello", {}),
            tostring(Localization.isInited), tostring(Localization.autoBestFit),
            tostring(Localization.IsMultiLanguage()),
        }, "|")
    )",
                 "script");
    // Get takes its arguments loose, GetByTable takes them in one table. The number 2 appears in
    // the text as 2, and an empty table leaves {0} in place.
    EXPECT_EQ(lua.GetValue("seen").As<std::string>(),
              "Hello {0}|Bye a 2|Bye x y|Hello {0}|true|true|false");
}

}  // namespace
}  // namespace client
