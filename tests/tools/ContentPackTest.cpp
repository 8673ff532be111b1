/*
 * Runs the content-pack program on a small source tree and checks its exit status, the files it
 * writes and that the client's own classes can load them. The fixture builds the tree; a test
 * changes it through Source and starts the program through Pack. Maps are kept in the source tree:
 * a run with --write-maps brings them up to date, and a run without it refuses to pack when they
 * no longer fit. The tests that load assets set up AppConst or the directories first, as these
 * decide between package and source tree.
 */
#include <cstdlib>
#include "app/Modules.h"

#include "client/base/ConfigHandler.h"
#include "client/media/VideoManager.h"
#include "client/resources/BundleFile.h"
#include "client/resources/CacheHandler.h"
#include "client/resources/TableHandler.h"
#include "client/update/FileList.h"
#include "engine/assets/Sprite.h"
#include "engine/platform/Md5.h"
#include "tests/client/resources/ResourceFixture.h"

namespace client::testing {
namespace {

namespace fs = std::filesystem;

// content-pack run on a source tree made here; the runtime then opens what it wrote.
class ContentPackTest : public StartupFixture {
  protected:
    ContentPackTest() {
        app::InstallHostModules();
        Source("app.txt", "ResourceMode=1\nTableKey=" + std::string(kTestTableKey) + "\n");
        Source("version.txt", "Resource_Version=0\r\n");
        Source("Assets/Data/Settings.txt", "Mode=test\n");
        // The first line names the columns. One name is not ASCII, to show that UTF-8 text
        // survives packing and reading.
        Source("Assets/Data/Data/Items.txt", "id\tname\n1\t剑\n2\tshield\n");
        // Only the header: rows are added by --write-maps once a language folder holds a variant.
        Source("Assets/Data/Data/localizationResConfig.txt", "key\tCN\tEN\n");
        Source("Assets/UI/Login/Login.prefab", Template("Login"));
        // Makes the Login bundle depend on ui_common, the bundle of the Common folder.
        Source("Assets/UI/Login/.dependencies", "ui_common\n");
        Source("Assets/UI/Common/Hint.txt", "hint");
        Source("Assets/Res/Shader/UI-Default.shader", R"({"name": "UI/Default"})");
        fs::create_directories(source + "/Assets/UI/Common");
        fs::copy_file(std::string(GC_SOURCE_DIR) + "/content/demo/Assets/UI/Common/logo.png",
                      source + "/Assets/UI/Common/logo.png");
        Source("Assets/Lua/logic/Main.lua", "-- main");
        Source("Assets/Lua/logic/sub/Item.lua", "-- item");
        Source("Assets/ToLua/event.lua", "-- event");
    }

    // Replaces a file that already exists, which is how the tests change app.txt or a table
    // between two runs.
    void Source(const std::string& relative, const std::string& text) {
        dir.Write("src/" + relative, text);
    }
    // Returns the status from std::system, not a plain exit code, so compare it with 0 only. Error
    // output is thrown away.
    static int Pack(const std::string& args) {
        return std::system(
            (std::string(GC_BINARY_DIR) + "/content-pack " + args + " 2>/dev/null").c_str());
    }
    // Keyed by the path relative to root, so trees in different places compare equal when their
    // file names and bytes do. Empty directories are not seen.
    static std::map<std::string, std::string> Tree(const std::string& root) {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            if (e.is_regular_file())
                files[fs::relative(e.path(), root).string()] = ReadFile(e.path());
        }
        return files;
    }

    // Set before the constructor body runs, and dir comes from the base class, so the body can
    // already use it.
    std::string source = dir.str() + "/src";
};

TEST_F(ContentPackTest, BuildsDeterministicallyAndTheRuntimeOpensThePackage) {
    ASSERT_EQ(Pack("--source " + source + " --write-maps --package " + package + " --network " +
                   dir.str() + "/cdn --resource-version 7"),
              0);
    // Needs no --write-maps, because the run above left current maps in the source tree.
    ASSERT_EQ(Pack("--source " + source + " --package " + dir.str() + "/again"), 0);
    EXPECT_EQ(Tree(package), Tree(dir.str() + "/again"));  // same input, same bytes

    // The file list names every bundle file with its MD5 and size; the network has the same.
    const std::string bundles = package + "/assets/assetbundle";
    AppConst::Reset();
    AppConst::Init();
    // The tables are read with this key further down, so the runtime must have the one the packer
    // was given.
    ASSERT_EQ(AppConst::tableKey, kTestTableKey);
    auto* host = engine::SceneObject::Create("Game");
    auto* manager = host->AddComponent<ResourceManager>();
    // Under its plain name, at offset 0: the hot update reads it directly.
    auto* listBundle = engine::AssetBundle::Open(bundles + "/filelist", 0).bundle;
    ASSERT_NE(listBundle, nullptr);
    std::string error;
    const auto records =
        FileList::Parse(listBundle->LoadAsset<engine::TextAsset>("filelist")->text(), error);
    ASSERT_TRUE(records) << error;
    std::set<std::string> listed;
    for (const auto& r : *records) {
        listed.insert(r.name);
        EXPECT_EQ(engine::Md5::OfFile(bundles + "/" + r.name), r.md5) << r.name;
        EXPECT_EQ(fs::file_size(bundles + "/" + r.name), std::uintmax_t(r.size)) << r.name;
        EXPECT_EQ(ReadFile(dir.str() + "/cdn/7/assetbundle/" + r.name),
                  ReadFile(bundles + "/" + r.name));
    }
    std::set<std::string> files;
    for (const auto& e : fs::directory_iterator(bundles))
        files.insert(e.path().filename().string());
    // The list does not name itself. With it removed, the comparison fails both for a bundle that
    // is not listed and for a listed one that is absent.
    files.erase("filelist");
    EXPECT_EQ(listed, files);
    EXPECT_TRUE(fs::exists(dir.str() + "/cdn/7/version.txt"));
    EXPECT_EQ(ReadFile(dir.str() + "/cdn/7/assetbundle/filelist"), ReadFile(bundles + "/filelist"));

    // Manifest, maps and tables; a template with its dependency recorded for the module.
    manager->OnInit();
    ASSERT_NE(manager->manifest(), nullptr);
    auto* login = manager->LoadAsset<engine::GameObjectTemplate>("Login", 2, "login", false);
    ASSERT_NE(login, nullptr);
    // Checked before logo is loaded, since that load also names the module login; here the entry
    // can only come from Login's dependency.
    EXPECT_EQ((std::vector<std::string>{"login"}),
              manager->loadedAssetBundles().at("ui_common")->moduleList);
    EXPECT_NE(manager->LoadAsset<engine::Sprite>("logo", 1, "login", false), nullptr);
    TableHandler items;
    ASSERT_TRUE(items.OpenFromData("Items"));
    // Rows count from 0 after the header and columns from 0, so (0, 1) is the name in the first
    // data row.
    EXPECT_EQ(items.GetValue(0, 1), "剑");
    EXPECT_EQ(items.GetColumn(1, "name"), "shield");
    ConfigHandler settings;
    ASSERT_TRUE(settings.OpenFromData("Settings.txt"));
    EXPECT_EQ(settings.ReadValue("Mode", ""), "test");
    // Settings are copied as plain text, unlike the tables, which are checked at the end of this
    // test.
    EXPECT_EQ(ReadFile(package + "/assets/Data/Settings.txt"), "Mode=test\n");

    // Script bundles per group, one text asset per script named <file>.lua.bytes.
    for (const char* cpu : {"32_", "64_"}) {
        auto* logic = manager->LoadAssetBundle("lua_" + std::string(cpu) + "logic", "lua");
        ASSERT_NE(logic, nullptr);
        EXPECT_EQ(logic->LoadAsset<engine::TextAsset>("Main.lua.bytes")->text(), "-- main");
        // Item.lua lies in the folder sub, yet it is in the logic bundle under its file name
        // alone.
        EXPECT_NE(logic->LoadAsset<engine::TextAsset>("Item.lua.bytes"), nullptr);
        auto* tolua = manager->LoadAssetBundle("lua_" + std::string(cpu) + "tolua", "lua");
        ASSERT_NE(tolua, nullptr);
        EXPECT_NE(tolua->LoadAsset<engine::TextAsset>("event.lua.bytes"), nullptr);
    }
    // Tables are stored scrambled.
    auto* tables = manager->LoadAssetBundle("data_data", "data");
    // The word is in the source table, so finding it in the stored asset would mean plain text was
    // packed.
    EXPECT_EQ(tables->LoadAsset<engine::TextAsset>("Items")->text().find("shield"),
              std::string::npos);
    EXPECT_TRUE(console.texts(engine::LogLevel::Error).empty());
}

TEST_F(ContentPackTest, LanguageFoldersHoldVariantsUnderTheKeysAssetNameInBothModes) {
    Source("Assets/UI/Common/EN/Hint.txt", "hint-en");
    ASSERT_EQ(Pack("--source " + source + " --write-maps --package " + package), 0);
    // The key is the base file's name. CN gets the base asset itself, EN the variant with its
    // language added, and the variant goes to a bundle of its own, ui_common_en.
    EXPECT_EQ(ReadFile(source + "/Assets/Data/Data/localizationResConfig.txt"),
              "key\tCN\tEN\nHint\tHint\tHint_en\n");
    EXPECT_NE(ReadFile(source + "/Assets/Data/Data/resmap_obj.txt")
                  .find("Hint_en\tAssets/UI/Common/EN/Hint.txt\tui_common_en\n"),
              std::string::npos);

    AppConst::Reset();
    AppConst::Init();
    auto* manager = engine::SceneObject::Create("Game")->AddComponent<ResourceManager>();
    std::vector<std::string> texts;
    // Mode 1 loads from the package, mode 0 from the source tree. OnInit runs again after each
    // switch, before anything is loaded in the new mode.
    for (int mode : {1, 0}) {
        AppConst::resourceMode = mode;
        if (mode == 0) engine::Directories::SetApplicationDataDir(source + "/Assets");
        manager->OnInit();
        for (int language : {1, 2}) {
            AppConst::lngType = language;
            auto* hint = manager->LoadObject<engine::TextAsset>("Hint", "m");
            // A failed load still adds an entry, so the position in the list tells which mode and
            // language went wrong.
            texts.push_back(hint ? std::string(hint->text()) : "none");
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"hint", "hint-en", "hint", "hint-en"}));
    EXPECT_TRUE(console.texts(engine::LogLevel::Error).empty());

    // A hand-edited table is stale; a variant needs its key.
    Source("Assets/Data/Data/localizationResConfig.txt", "key\tCN\tEN\nHint\tHint\tOther\n");
    // Without --write-maps the edited table is compared and refused, not corrected.
    EXPECT_NE(Pack("--source " + source + " --package " + package), 0);
    Source("Assets/UI/Common/EN/Lonely.txt", "lonely");
    // Lonely exists only in the EN folder. Writing the maps cannot help, as there is no base file
    // to supply its key.
    EXPECT_NE(Pack("--source " + source + " --write-maps"), 0);
}

TEST_F(ContentPackTest, RefusesStaleMapsBadKeysAndMissingDependencies) {
    ASSERT_EQ(Pack("--source " + source + " --write-maps"), 0);
    // Shows that the unchanged tree packs, so the refusals below come from the changes made to it.
    EXPECT_EQ(Pack("--source " + source + " --package " + package), 0);
    Source("Assets/UI/Common/New.txt", "new");  // a new key: the maps are stale
    EXPECT_NE(Pack("--source " + source + " --package " + package), 0);
    ASSERT_EQ(Pack("--source " + source + " --write-maps"), 0);
    EXPECT_NE(ReadFile(source + "/Assets/Data/Data/resmap_obj.txt")
                  .find("New\tAssets/UI/Common/New.txt\tui_common"),
              std::string::npos);

    Source("app.txt", "TableKey=short\n");
    EXPECT_NE(Pack("--source " + source + " --package " + package), 0);
    // A good key again, so that the next refusal is due to the unknown bundle in .dependencies.
    Source("app.txt", "TableKey=" + std::string(kTestTableKey) + "\n");
    Source("Assets/UI/Login/.dependencies", "ui_nowhere\n");
    EXPECT_NE(Pack("--source " + source + " --package " + package), 0);
    EXPECT_NE(Pack("--source " + source + " --package " + source + "/out"),
              0);  // inside the source
}

TEST_F(ContentPackTest, CopiesTheNamedFontsAndFailsOnAMissingOneWithItsPath) {
    ASSERT_EQ(Pack("--source " + source + " --write-maps"), 0);
    // Not a real font: the packer copies the bytes without looking into them.
    dir.Write("installed/face.ttf", "font bytes, copied as they are");
    const std::string installed = dir.str() + "/installed/face.ttf";
    // Each entry gives the name in the package and then the installed file, so face.ttf arrives as
    // DefaultFont.ttc. A line starting with # is skipped.
    Source("fonts.txt", "# the default face\nDefaultFont.ttc " + installed + "\n");
    ASSERT_EQ(Pack("--source " + source + " --package " + package), 0);
    EXPECT_EQ(ReadFile(package + "/assets/Fonts/DefaultFont.ttc"), ReadFile(installed));

    Source("fonts.txt", "DefaultFont.ttc /no/such/dir/face.ttc\n");
    const std::string errors = dir.str() + "/errors.txt";
    // Pack discards the error output, so the program is started directly here with that output
    // sent to a file.
    EXPECT_NE(std::system((std::string(GC_BINARY_DIR) + "/content-pack --source " + source +
                           " --package " + package + " 2>" + errors)
                              .c_str()),
              0);
    EXPECT_NE(ReadFile(errors).find("/no/such/dir/face.ttc"), std::string::npos);
}

}  // namespace
}  // namespace client::testing

namespace client::testing {
namespace {

// A video is a file of its own under the hash of its name, in the file list
// (so the hot update brings new ones) and in no bundle.
TEST_F(ContentPackTest, VideosAreWrittenByTheHashOfTheirNameAndListed) {
    Source("Assets/Video/Intro.mp4", "video bytes");
    ASSERT_EQ(Pack("--source " + source + " --write-maps --package " + package), 0);
    // The hash as a decimal number, taken from the name without its extension.
    const std::string file = std::to_string(BundleFile::Hash("Intro")) + ".bin";
    const std::string bundles = package + "/assets/assetbundle";
    EXPECT_EQ(ReadFile(bundles + "/" + file), "video bytes");
    // Videos are not assets of a bundle, so the map must have no row for this one.
    EXPECT_EQ(ReadFile(source + "/Assets/Data/Data/resmap_obj.txt").find("Intro"),
              std::string::npos);

    auto* listBundle = engine::AssetBundle::Open(bundles + "/filelist", 0).bundle;
    ASSERT_NE(listBundle, nullptr);
    std::string error;
    const auto records =
        FileList::Parse(listBundle->LoadAsset<engine::TextAsset>("filelist")->text(), error);
    ASSERT_TRUE(records) << error;
    const auto listed = std::find_if(records->begin(), records->end(),
                                     [&](const auto& r) { return r.name == file; });
    // Must stop the test here, since the next line reads through the iterator.
    ASSERT_NE(listed, records->end());
    EXPECT_EQ(listed->md5, engine::Md5::OfFile(bundles + "/" + file));

    // The runtime's lookup: the package, or the source tree in resource mode 0.
    AppConst::resourceMode = 1;
    // Points the lookup at the package just written; this test never calls AppConst::Init and sets
    // the mode by hand.
    engine::Directories::Set(package, data);
    EXPECT_EQ(VideoManager::VideoPath("Intro"), bundles + "/" + file);
    AppConst::resourceMode = 0;
    engine::Directories::SetApplicationDataDir(source + "/Assets");
    EXPECT_EQ(VideoManager::VideoPath("Intro"), source + "/Assets/Video/Intro.mp4");
}

}  // namespace
}  // namespace client::testing
