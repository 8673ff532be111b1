/*
 * Checks the component that ties a prefab instance to the module whose bundles it uses. An
 * instance derives its module name from its object name and raises that module's reference count;
 * when the last instance is destroyed, the bundle closes. LoadPrefabWithRMU gives a prefab a
 * module of its own, while the load methods of a handle record bundles for the handle's module.
 * The tests compare the counts, open bundles and errors that the resource manager reports.
 */
#include "client/resources/ResModuleUtility.h"

#include "app/Modules.h"
#include "engine/assets/TextAsset.h"
#include "tests/client/resources/ResourceFixture.h"

namespace client::testing {
namespace {

// Templates "UI_Bag" (with a handle) and "UI_Bare" (without), each in its own
// bundle; the text "tex" is known to the object map only.
class ResModuleUtilityTest : public ResourceFixture {
  protected:
    ResModuleUtilityTest() {
        app::InstallHostModules();
        bundles.Map("resmap_prefab", {{"UI_Bag", "Assets/UI/Bag/UI_Bag.prefab", "ui_bag"},
                                      {"UI_Bare", "Assets/UI/Bare/UI_Bare.prefab", "ui_bare"}});
        bundles.Map("resmap_obj", {{"tex", "Assets/Notes/tex.txt", "notes"}});
        bundles.Map("resmap_sprite", {});
        bundles.Add("ui_bag", "UI_Bag", "Assets/UI/Bag/UI_Bag.prefab", engine::AssetKind::Template,
                    Template("UI_Bag", "ResModuleUtility"));
        bundles.Add("ui_bare", "UI_Bare", "Assets/UI/Bare/UI_Bare.prefab",
                    engine::AssetKind::Template, Template("UI_Bare"));
        bundles.Text("notes", "tex", "not a texture");
        bundles.Add("res_shader", "UI-Default", "", engine::AssetKind::Shader,
                    R"({"name": "UI/Default"})");
        Write();
        manager->OnInit();
        console.Clear();
    }

    engine::SceneObject* InstanceOf(const std::string& key) {
        // The key doubles as the module name, which matches what the handle derives from the
        // instance: UI_Bag(Clone) gives UI_Bag. Under another name the loaded bundle and the
        // reference count would belong to different modules.
        auto* prefab = manager->LoadAsset<engine::GameObjectTemplate>(key, 2, key, false);
        return prefab ? prefab->Instantiate() : nullptr;
    }
};

TEST_F(ResModuleUtilityTest, ModuleNameDropsEveryCloneMarkAndTrailingBlanks) {
    // Blanks go only at the end of the name: B (Clone) loses its mark and then the blank before
    // it, while the blank in front of Lead stays.
    const std::pair<const char*, const char*> cases[] = {
        {"UI_Bag(Clone)", "UI_Bag"}, {"Shop(Clone) ", "Shop"},  {"A(Clone)(Clone)", "A"},
        {"B (Clone)", "B"},          {" Lead(Clone)", " Lead"}, {"Plain", "Plain"},
    };
    for (const auto& [objectName, moduleName] : cases) {
        EXPECT_EQ(ResModuleUtility::ModuleNameOf(objectName), moduleName) << objectName;
    }
}

TEST_F(ResModuleUtilityTest, EachInstanceCountsItsModuleUntilItIsDestroyed) {
    engine::SceneObject* first = InstanceOf("UI_Bag");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "UI_Bag(Clone)");
    EXPECT_EQ(first->GetComponent<ResModuleUtility>()->moduleName, "UI_Bag");
    EXPECT_EQ(manager->ModuleRefCount("UI_Bag"), 1);
    engine::SceneObject* second = InstanceOf("UI_Bag");
    EXPECT_EQ(manager->ModuleRefCount("UI_Bag"), 2);

    // Immediate destruction lets the count be checked on the next line without running a frame.
    EXPECT_TRUE(engine::Object::DestroyImmediate(first));
    EXPECT_EQ(manager->ModuleRefCount("UI_Bag"), 1);
    // One instance is left, so the module keeps its bundle open until the second one is destroyed.
    EXPECT_TRUE(IsOpen("ui_bag"));
    EXPECT_TRUE(engine::Object::DestroyImmediate(second));
    EXPECT_FALSE(IsOpen("ui_bag"));
    EXPECT_FALSE(manager->ContainModule("UI_Bag"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ResModuleUtilityTest, PrefabWithItsOwnModule) {
    // Instantiated: named after the key, given a handle that holds the module.
    auto* bare = dynamic_cast<engine::SceneObject*>(
        ResModuleUtility::LoadPrefabWithRMU("UI_Bare", true, false));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->name(), "UI_Bare");
    ASSERT_NE(bare->GetComponent<ResModuleUtility>(), nullptr);
    EXPECT_EQ(manager->ModuleRefCount("UI_Bare"), 1);
    // The handle added during the load releases the module together with the object, so the bundle
    // closes although the prefab itself carries no handle.
    EXPECT_TRUE(engine::Object::DestroyImmediate(bare));
    EXPECT_FALSE(IsOpen("ui_bare"));

    // Not instantiated: the template must carry a handle unless the caller only tries.
    EXPECT_EQ(ResModuleUtility::LoadPrefabWithRMU("UI_Bare", false, false), nullptr);
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "<ResourceManager> 需要在预制体UI_Bare上挂载ResModuleUtility脚本！"});
    // The error count stays at 1 through the next two calls: the first only tries, and UI_Bag
    // carries its handle.
    EXPECT_NE(ResModuleUtility::LoadPrefabWithRMU("UI_Bare", false, true), nullptr);
    EXPECT_NE(ResModuleUtility::LoadPrefabWithRMU("UI_Bag", false, false), nullptr);
    EXPECT_EQ(Errors().size(), 1u);

    // A missing key is reported even when only tried.
    EXPECT_EQ(ResModuleUtility::LoadPrefabWithRMU("UI_None", true, true), nullptr);
    EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(ResModuleUtilityTest, LoadsNameTheHandlesModuleAndItsMap) {
    engine::SceneObject* bag = InstanceOf("UI_Bag");
    auto* handle = bag->GetComponent<ResModuleUtility>();
    auto* panel = dynamic_cast<engine::SceneObject*>(handle->LoadPrefab("UI_Bare", true, false));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "UI_Bare");
    // Loaded through the bag's handle, the bundle of UI_Bare is recorded for UI_Bag and not for a
    // module named after its own key, as LoadPrefabWithRMU would do.
    EXPECT_EQ(ModulesOf("ui_bare"), std::vector<std::string>{"UI_Bag"});
    EXPECT_NE(dynamic_cast<engine::TextAsset*>(handle->LoadObject("tex", false)), nullptr);
    EXPECT_EQ(ModulesOf("notes"), std::vector<std::string>{"UI_Bag"});

    // Textures come from the sprite map, which does not know "tex".
    EXPECT_EQ(handle->LoadTexture("tex", true), nullptr);
    // The same miss is silent when the second argument is true and logged once when it is false.
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(handle->LoadTexture("tex", false), nullptr);
    EXPECT_EQ(Errors().size(), 1u);
}

}  // namespace
}  // namespace client::testing
