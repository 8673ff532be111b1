/*
 * Checks how the resource manager decides which bundles stay open. Loading a bundle for a module
 * records that module on the bundle and on its dependencies, and destroying the last recorded
 * module releases them unless they are pinned for preloading. Handle counts on modules sit on top
 * of this: dropping the last handle destroys the module, and a sweep passes over modules that are
 * still held. Tests load for named modules, destroy or sweep them, and look at what is left. File
 * names, the prefix layout and error messages are covered too.
 */
#include "tests/client/resources/ResourceFixture.h"

namespace client::testing {
namespace {

// Bundles a → b (b shared), c alone.
class ModuleTest : public ResourceFixture {
  protected:
    ModuleTest() {
        bundles.Text("a", "ta", "A");
        bundles.Text("b", "tb", "B");
        bundles.Text("c", "tc", "C");
        bundles.Depend("a", {"b"});
        Write();
        manager->OnInit();  // the manifest; no maps or shaders here
        // Drops whatever OnInit logged, so that tests can compare the whole error list.
        console.Clear();
    }
};

TEST_F(ModuleTest, NamesOfAnyCaseShareOneEntryAndFile) {
    bundles.Text("ui_login", "t", "x");
    Write();
    engine::AssetBundle* upper = manager->LoadAssetBundle("UI_Login", "m");
    ASSERT_NE(upper, nullptr);
    // Pointer equality shows that the second spelling found the existing entry instead of opening
    // the file again.
    EXPECT_EQ(manager->LoadAssetBundle("ui_login", "m"), upper);
    EXPECT_EQ(upper->name(), "ui_login");
    EXPECT_EQ(BundleFile::FileName("UI_Login"), BundleFile::FileName("ui_login"));
    // File names are signed decimal numbers derived from the bundle name. The literals pin that
    // mapping, since a change would make bundles already stored under the old names unfindable.
    EXPECT_EQ(BundleFile::FileName("assetbundle"), "1684809586");
    EXPECT_EQ(BundleFile::FileName("filelist"), "-734820326");
}

TEST_F(ModuleTest, SharedDependencyStaysUntilItsLastModuleGoes) {
    ASSERT_NE(manager->LoadAssetBundle("a", "X"), nullptr);
    ASSERT_NE(manager->LoadAssetBundle("a", "Y"), nullptr);
    EXPECT_EQ(ModulesOf("b"), (std::vector<std::string>{"X", "Y"}));
    // Loading for a module records it on the bundle but takes no handle, so the count stays 0.
    EXPECT_EQ(manager->ModuleRefCount("X"), 0);

    manager->OnModuleDestroy("X", true);
    EXPECT_TRUE(IsOpen("a"));
    // "b" was opened only as a dependency, and it stays because "Y" is recorded on it as well.
    EXPECT_TRUE(IsOpen("b"));
    EXPECT_EQ(ModulesOf("a"), std::vector<std::string>{"Y"});
    manager->OnModuleDestroy("Y", true);
    EXPECT_FALSE(manager->loadedAssetBundles().contains("a"));
    EXPECT_FALSE(manager->loadedAssetBundles().contains("b"));
}

TEST_F(ModuleTest, AsyncLoadsOfOneBundleForTwoModulesRecordEveryDependencyForBoth) {
    bundles.Depend("a", {"b", "c"});
    Write();
    // The constructor's OnInit read a manifest without the dependency on "c". It is held under the
    // module "manifest", which has to go before OnInit can read the rewritten one.
    manager->OnModuleDestroy("manifest", true);
    manager->OnInit();  // the new manifest
    // Same frame: the second load finds the first one's open still running.
    int loaded = 0;
    auto count = [&](const std::string&, engine::TextAsset* asset) { loaded += asset != nullptr; };
    manager->LoadAssetAsyn<engine::TextAsset>("a", "ta", count, "M1");
    manager->LoadAssetAsyn<engine::TextAsset>("a", "ta", count, "M2");
    player.RunFrames(6);
    ASSERT_EQ(loaded, 2);
    // "M2" joined while the open for "M1" was running and must still be entered on the last
    // dependency; otherwise destroying "M1" would close "c" under "M2".
    EXPECT_EQ(ModulesOf("c"), (std::vector<std::string>{"M1", "M2"}));
    manager->OnModuleDestroy("M1", true);
    EXPECT_TRUE(IsOpen("a"));
    EXPECT_TRUE(IsOpen("b"));
    EXPECT_TRUE(IsOpen("c"));
    manager->OnModuleDestroy("M2", true);
    EXPECT_FALSE(manager->loadedAssetBundles().contains("c"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ModuleTest, PinnedBundlesStayRegisteredWithNoModules) {
    // Pinning a bundle pins its dependencies too, listed after it.
    manager->AddPreLoadAB("a");
    EXPECT_EQ(manager->preLoadABs(), (std::vector<std::string>{"a", "b"}));
    manager->LoadAssetBundle("a", "X");
    manager->OnModuleDestroy("X", true);
    EXPECT_TRUE(IsOpen("a"));
    EXPECT_TRUE(IsOpen("b"));
    EXPECT_TRUE(ModulesOf("a").empty());
    // With the pin lifted and no module left whose end could release "a", the test unloads it
    // directly.
    manager->ClearPreList();
    manager->UnloadAssetBundle("a", true);
    EXPECT_FALSE(manager->loadedAssetBundles().contains("a"));
}

TEST_F(ModuleTest, UnusedModulesAreSweptExceptTheResidentOnes) {
    for (const char* module : {"manifest", "data", "lua", "screen"}) {
        manager->LoadAssetBundle("c", module);
    }
    manager->LoadAssetBundle("a", "held");
    // The handle is what saves "held" from the sweep; "screen" has none and goes. "manifest",
    // "data" and "lua" have none either but are kept by name.
    manager->AddModuleRef("held");
    manager->UnloadUnusedModule();
    EXPECT_EQ(ModulesOf("c"), (std::vector<std::string>{"manifest", "data", "lua"}));
    EXPECT_FALSE(manager->ContainModule("screen"));
    EXPECT_TRUE(manager->ContainModule("lua"));
    EXPECT_TRUE(IsOpen("a"));
}

TEST_F(ModuleTest, ModuleIsReleasedByItsLastHandle) {
    manager->AddModuleRef("X");
    manager->AddModuleRef("X");
    manager->LoadAssetBundle("a", "X");
    EXPECT_EQ(manager->ModuleRefCount("X"), 2);
    // The count falls from 2 to 1 and the bundle stays. The next call takes it to 0 and destroys
    // the module, and a call after that returns false because there is no handle to drop.
    EXPECT_TRUE(manager->DelModuleRef("X"));
    EXPECT_TRUE(IsOpen("a"));
    EXPECT_TRUE(manager->DelModuleRef("X"));
    EXPECT_FALSE(manager->loadedAssetBundles().contains("a"));
    EXPECT_FALSE(manager->ContainModule("X"));
    EXPECT_FALSE(manager->DelModuleRef("X"));
}

TEST_F(ModuleTest, ForceDecidesWhetherTakenAssetsSurvive) {
    auto* kept = manager->LoadAsset<engine::TextAsset>("c", "tc", "soft");
    auto* gone = manager->LoadAsset<engine::TextAsset>("a", "ta", "hard");
    ASSERT_TRUE(kept && gone);
    // These references do not keep the assets alive; they turn false once the asset is destroyed,
    // which makes the effect of force visible.
    engine::Ref<engine::TextAsset> keptRef(kept), goneRef(gone);
    manager->OnModuleDestroy("soft", false);
    manager->OnModuleDestroy("hard", true);
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(keptRef->text(), "C");
    EXPECT_FALSE(goneRef);
}

TEST_F(ModuleTest, PrefixRuleByName) {
    struct Case {
        const char* bundle;
        bool prefixed;
    };
    // The exceptions hold for names that merely begin with "video" or "filelist", and "Video_Big"
    // shows that case does not matter.
    for (const Case c : {Case{"intro", true}, Case{"video_intro", false}, Case{"filelist2", false},
                         Case{"Video_Big", false}}) {
        EXPECT_EQ(ResourceManager::IsEncrypt(c.bundle), c.prefixed) << c.bundle;
        engine::AssetBundleWriter writer;
        writer.Add("t", "", engine::AssetKind::Text, std::string_view("x"));
        // Written with the layout the name asks for: opens only at the matching offset.
        const auto bytes = writer.Write(c.prefixed ? engine::bundle_format::kPrefixSize : 0);
        // Stored under the derived file name, where the loader looks. It bypasses the fixture's
        // Write, so the manifest is left as it was.
        dir.Write("package/assets/assetbundle/" + BundleFile::FileName(c.bundle),
                  std::string(bytes.begin(), bytes.end()));
        EXPECT_NE(manager->LoadAssetBundle(c.bundle, "m"), nullptr) << c.bundle;
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ModuleTest, FailuresAreReportedOnce) {
    // Both spellings share one lower-case entry, so two failed loads give a single message with
    // "missing". The unload error keeps the name as passed, "Nothing".
    EXPECT_EQ(manager->LoadAssetBundle("Missing", "m"), nullptr);
    EXPECT_EQ(manager->LoadAssetBundle("missing", "m"), nullptr);
    manager->UnloadAssetBundle("Nothing", true);
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"<ResourceManager> 找不到Assetbundle :missing",
                                        "<ResourceManager> 卸载Nothing失败，该ab包未加载！"}));
    // The downloaded copy wins over the package's.
    TestBundles downloaded;
    downloaded.Text("c", "tc", "new");
    downloaded.WriteTo(dir, "data/Resources");
    manager->UnloadAssetBundle("c", true);
    // The package's copy of "c" holds "C", so "new" can only come from the bundle under
    // data/Resources.
    EXPECT_EQ(manager->LoadAsset<engine::TextAsset>("c", "tc", "m")->text(), "new");
}

TEST_F(ModuleTest, UnloadUnusedReportsProgressThenFinishesAFrameLater) {
    manager->LoadAsset<engine::TextAsset>("c", "tc", "m");
    manager->OnModuleDestroy("m", false);  // leaves an unreferenced asset to sweep
    std::vector<float> progress;
    int lastReport = -1, finished = -1;
    manager->UnloadUnused(
        [&](float p) {
            progress.push_back(p);
            lastReport = engine::Time::frameCount();
        },
        [&] { finished = engine::Time::frameCount(); });
    player.RunFrames(10);
    ASSERT_FALSE(progress.empty());
    // Progress stays below 1, so a caller must take the end from the second callback and not wait
    // for a full value.
    for (float p : progress) EXPECT_LT(p, 1.0f);
    // With the last report on frame n, done comes on n + 2: one frame passes with neither call.
    EXPECT_EQ(finished, lastReport + 2);

    bool called = false;
    manager->UnloadUnused({}, [&] { called = true; });  // no progress callback: no done call
    player.RunFrames(5);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace client::testing
