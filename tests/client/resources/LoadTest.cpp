/*
 * Drives the resource manager through synchronous, asynchronous, preloading and instantiating
 * loads against bundles that the fixture builds. The constructor writes the key maps and bundles
 * first and runs OnInit last, so the manager finds them at start. A load turns a key into a path
 * and a bundle, opens the bundle and records it for the module name the caller passed. The tests
 * then read that record, the open bundles and the error log. Asynchronous tests advance the frames
 * themselves, because the callbacks arrive while frames run.
 */
#include "app/Modules.h"
#include "engine/assets/Sprite.h"
#include "tests/client/resources/ResourceFixture.h"

namespace client::testing {
namespace {

// Keys: "Hero" (localized: language 2 uses "Hero_en" of bundle "heroes_en"),
// "Note" (text), "Panel" (template); "icon" (sprite map).
class LoadTest : public ResourceFixture {
  protected:
    LoadTest() {
        app::InstallHostModules();
        // The row leaves Hero as it is under CN and turns it into Hero_en under EN; lngType 1
        // picks the first of these columns and 2 the second.
        bundles.Table("data_data", "localizationResConfig", "key\tCN\tEN\nHero\tHero\tHero_en\n");
        // Two rows lead nowhere: Lost names a bundle that holds no such asset, and Gone names a
        // bundle that is not built below.
        bundles.Map("resmap_obj", {{"Hero", "Assets/Heroes/Hero.txt", "heroes"},
                                   {"Hero_en", "Assets/Heroes_en/Hero.txt", "heroes_en"},
                                   {"Note", "Assets/Notes/Note.txt", "notes"},
                                   {"Lost", "Assets/Notes/Lost.txt", "notes"},
                                   {"Gone", "Assets/Gone/Gone.txt", "gone"}});
        bundles.Map("resmap_prefab", {{"Panel", "Assets/UI/Panel.prefab", "ui"}});
        bundles.Map("resmap_sprite", {{"icon", "Assets/Icons/icon.png", "icons"}});
        bundles.Text("heroes", "Hero", "cn");
        bundles.Text("heroes_en", "Hero", "en");  // named after the key, not the variant
        bundles.Text("notes", "Note", "note");
        bundles.Add("ui", "Panel", "Assets/UI/Panel.prefab", engine::AssetKind::Template,
                    Template("Panel"));
        // Loading Panel has to open notes as well, and the dependency is recorded for the same
        // module as the ui bundle.
        bundles.Depend("ui", {"notes"});
        bundles.Add("res_shader", "UI-Default", "", engine::AssetKind::Shader,
                    R"({"name": "UI/Default"})");
        Write();
        manager->OnInit();
    }
};

TEST_F(LoadTest, LocalizedKeyLoadsTheVariantsBundleAskingForTheKey) {
    AppConst::lngType = 1;
    EXPECT_EQ(manager->LoadObject<engine::TextAsset>("Hero", "m")->text(), "cn");
    AppConst::lngType = 2;
    // The language changes only the map lookup: the row of Hero_en gives the bundle heroes_en, but
    // the asset taken from it is still named Hero.
    EXPECT_EQ(manager->GetResName("Hero"), "Hero_en");
    EXPECT_EQ(manager->LoadObject<engine::TextAsset>("Hero", "m")->text(), "en");
    AppConst::lngType = 3;  // no column for it: the key itself
    EXPECT_EQ(manager->GetResName("Hero"), "Hero");
    EXPECT_EQ(*manager->GetResABNameInObj("Note"), "notes");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LoadTest, MapLookupFailures) {
    std::string path, ab;
    manager->GetMapInfo("Unknown", 4, path, ab, false);  // type 4: nothing, silently
    manager->GetMapInfo("Panel", 3, path, ab, true);     // tentative: silently
    EXPECT_EQ(manager->LoadAsset("Unknown", 3, "m", true), nullptr);
    EXPECT_TRUE(Errors().empty());
    // The calls from here on are not tentative, and each fails for its own reason: an empty module
    // name, an unknown key, an asset missing from its bundle, a text asked for as a sprite, and an
    // unknown key in the bundle lookup. The five expected errors below stand in this order.
    EXPECT_EQ(manager->LoadAsset("Note", 3, "", false), nullptr);
    EXPECT_EQ(manager->LoadAsset("Unknown", 1, "m", false), nullptr);
    EXPECT_EQ(manager->LoadAsset("Lost", 3, "m", false), nullptr);
    EXPECT_EQ(manager->LoadAsset<engine::Sprite>("Note", 3, "m", false), nullptr);  // wrong type
    EXPECT_FALSE(manager->GetResABNameInObj("Unknown"));
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "<ResourceManager> 模块名不能为空，请检查！资源名：Note",
                            "<ResourceManager> 映射表中没有这个资源：Unknown， 语言类型为：1",
                            "<ResourceManager> 找不到Asset :Lost",
                            "<ResourceManager> 找不到Asset :Note",
                            "<ResourceManager> 映射表中没有这个资源：Unknown， 语言类型为：1",
                        }));
    // The failed loads of Lost and of Note as a sprite had already recorded notes for m, so a
    // bundle can belong to a module that received no asset. Two loads leave one entry.
    EXPECT_EQ(ModulesOf("notes"), std::vector<std::string>{"m"});  // none for the empty module
}

TEST_F(LoadTest, WrongEnvironmentOutsideBundleModeWithoutSourceTree) {
    AppConst::resourceMode = 0;
    EXPECT_EQ(manager->LoadAsset("Note", 3, "m", false), nullptr);
    bool called = false;
    manager->LoadObjectAsyn(
        "Note", [&](const std::string&, engine::Object*) { called = true; }, "m");
    // Running frames gives a late callback the chance to show up. The load that failed drops its
    // callback, so a caller waiting for it hears nothing; the log gets one error for each of the
    // two loads.
    player.RunFrames(3);
    EXPECT_FALSE(called);
    EXPECT_EQ(Errors(),
              (std::vector<std::string>(2, "<ResourceManager> 错误的运行环境，应该是编辑器模式")));
}

TEST_F(LoadTest, AsyncLoadsCompleteOnLaterFramesAndShareOneOpen) {
    std::vector<std::string> got;
    auto record = [&](const std::string& name, engine::Object* asset) {
        got.push_back(name + "=" + std::string(static_cast<engine::TextAsset*>(asset)->text()) +
                      "@" + std::to_string(engine::Time::frameCount()));
    };
    // Two loads of one unopened bundle in the same frame, one with no module.
    manager->LoadObjectAsyn("Note", record, "m");
    manager->LoadAssetAsyn<engine::TextAsset>(
        "notes", "Note", [&](const std::string& n, engine::TextAsset* a) { record(n, a); }, "");
    manager->LoadObjectAsyn("Gone", record, "m");   // its bundle does not exist
    manager->LoadObjectAsyn("Gone", record, "m2");  // waits on that open: reported once
    EXPECT_TRUE(got.empty());
    player.RunFrames(4);
    ASSERT_EQ(got.size(), 2u);
    // Nine characters cover Note=note; the @ and the frame number behind it are cut off, so the
    // test does not depend on the exact frame.
    EXPECT_EQ(got[0].substr(0, 9), "Note=note");
    EXPECT_EQ(got[1].substr(0, 9), "Note=note");
    // The synchronous LoadAsset refuses an empty module name, but this asynchronous load delivers
    // its asset without one and records nothing for it.
    EXPECT_EQ(ModulesOf("notes"), std::vector<std::string>{"m"});
    EXPECT_FALSE(manager->ContainModule(""));
    const auto errors = Errors();
    // Both requests for Gone waited on one failed open: neither callback ran, as the two entries
    // above show, and a single error stands for the pair.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "<ResourceManager> 找不到Asset :Gone"), 1);
}

TEST_F(LoadTest, AsyncTemplateLoadRecordsItsDependenciesForTheModule) {
    engine::GameObjectTemplate* prefab = nullptr;
    manager->LoadPrefabAsyn(
        "Panel", [&](const std::string&, engine::GameObjectTemplate* t) { prefab = t; }, "screen");
    player.RunFrames(4);
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(ModulesOf("ui"), std::vector<std::string>{"screen"});
    EXPECT_EQ(ModulesOf("notes"), std::vector<std::string>{"screen"});
    // Destroying screen gives up its hold on both bundles, and notes closes because no other
    // module uses it.
    manager->OnModuleDestroy("screen", true);
    EXPECT_FALSE(IsOpen("notes"));
}

TEST_F(LoadTest, PreloadOnAnEmptyListFinishesOnTheSecondFrame) {
    int refreshed = 0, finishedAt = -1;
    const int start = engine::Time::frameCount();
    // The return value is the number of queued assets, here 0. Completion is still reported
    // through the callback and not before the call returns.
    EXPECT_EQ(manager->StartPreLoad([&](int) { ++refreshed; },
                                    [&] { finishedAt = engine::Time::frameCount(); }, true),
              0);
    player.RunFrames(4);
    EXPECT_EQ(finishedAt, start + 2);
    EXPECT_EQ(refreshed, 0);
}

TEST_F(LoadTest, PreloadCountsOneToNBeforeEachLoadAndPinsTheBundles) {
    manager->AddPreLoadAsset("Note", 3);
    manager->AddPreLoadAsset("Panel", 2);
    EXPECT_EQ(manager->preLoadABs(), (std::vector<std::string>{"notes", "ui"}));
    std::vector<std::string> events;
    bool finished = false;
    EXPECT_EQ(manager->StartPreLoad(
                  [&](int i) {
                      events.push_back(std::to_string(i) + (IsOpen("notes") ? " notes" : "") +
                                       (IsOpen("ui") ? " ui" : ""));
                  },
                  [&] { finished = true; }, false),
              2);
    player.RunFrames(10);
    // The callback runs ahead of each load: at 1 neither bundle is open, at 2 notes is open from
    // the first load while ui is still closed.
    EXPECT_EQ(events, (std::vector<std::string>{"1", "2 notes"}));
    EXPECT_TRUE(finished);
    EXPECT_TRUE(IsOpen("ui"));
    EXPECT_TRUE(ModulesOf("ui").empty());  // recorded for no module
    // The list outlives the run: with false as the last argument of StartPreLoad it still counts 2
    // afterwards.
    EXPECT_EQ(manager->PreLoadCount(), 2);
}

TEST_F(LoadTest, InstantiateQueueMakesOneInstancePerFrameAndCallsTheFirstOnFinish) {
    engine::SceneObject* parent = engine::SceneObject::Create("Parent");
    std::vector<int> finishes;
    ResourceManager::TemplateMap delivered;
    for (int i = 0; i < 3; ++i) {
        manager->InstantiateQueueAdd(
            "Panel", parent->node(),
            [&, i](const ResourceManager::TemplateMap& map) {
                finishes.push_back(i);
                delivered = map;
            },
            "screen");
    }
    // Child counts after each frame. They are unsigned, so a count that shrank would wrap to a
    // huge difference and fail the check below too.
    std::vector<std::size_t> children;
    for (int frame = 0; frame < 12; ++frame) {
        player.Frame();
        children.push_back(parent->node()->childCount());
    }
    // One new instance on each of three frames, never two at once.
    for (std::size_t f = 1; f < children.size(); ++f) EXPECT_LE(children[f] - children[f - 1], 1u);
    EXPECT_EQ(children.back(), 3u);
    // Three requests for one key make three instances but one notification: the callback of
    // request 0 runs, and its map holds the single key Panel.
    EXPECT_EQ(finishes, std::vector<int>{0});
    EXPECT_EQ(delivered.size(), 1u);
    EXPECT_TRUE(delivered.contains("Panel"));
    engine::Node* first = parent->node()->GetChild(0);
    // The queue names the instance after its key, without the (Clone) mark that a plain
    // Instantiate leaves on the name.
    EXPECT_EQ(first->sceneObject()->name(), "Panel");
    // Instances arrive with a scale of zero, so something has to set their scale before they can
    // be seen.
    EXPECT_EQ(first->localScale(), engine::Vector3(0, 0, 0));
}

}  // namespace
}  // namespace client::testing
