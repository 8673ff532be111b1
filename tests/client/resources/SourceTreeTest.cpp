/*
 * Checks that resource mode 0 serves a prefab, its material and a texture straight from a folder
 * tree instead of bundles. The test lays out the files and a resource map first, then initialises
 * the manager and loads by map key. References are followed from the template to its sprite and
 * material, and from the material to its texture.
 */
#include <filesystem>
#include "app/Modules.h"

#include "engine/assets/Material.h"
#include "engine/ui/Image.h"
#include "tests/client/resources/ResourceFixture.h"

namespace client::testing {
namespace {

// Resource mode 0 serving a content source tree made here.
class SourceTreeTest : public ResourceFixture {
  protected:
    // The base constructor has already set mode 1, so the mode is switched here, before the test
    // calls OnInit. root is ready to use, as member initialisers run before this body.
    SourceTreeTest() {
        app::InstallHostModules();
        AppConst::resourceMode = 0;
        engine::Directories::SetApplicationDataDir(root);
    }
    void Source(const std::string& relative, const std::string& text) const {
        dir.Write("src/" + relative, text);
    }

    std::string root = dir.str() + "/src";
};

TEST_F(SourceTreeTest, TemplateAssetReferencesResolveFromTheTree) {
    std::filesystem::create_directories(root + "/UI/Common");
    std::filesystem::copy_file(
        std::string(GC_SOURCE_DIR) + "/content/demo/Assets/UI/Common/logo.png",
        root + "/UI/Common/logo.png");
    Source("UI/Panel/Panel.prefab",
           R"({"format": "template", "version": 1, "root": {"name": "Panel", "components": [)"
           R"({"type": "Image", "fields": {"sprite": )"
           R"({"asset": "Assets/UI/Common/logo.png", "type": "Sprite"}, "material": )"
           R"({"asset": "Assets/UI/Common/Glow.mat", "type": "Material"}}}]}})");
    // A material names its textures inside its bundle, that is, its folder.
    Source("UI/Common/Glow.mat",
           R"({"shader": "UI/Default", "renderQueue": 3000, "textures": {"_MainTex": "logo"}})");
    // The map is plain tab-separated text here; its key Panel is the name LoadAsset gets below.
    Source("Data/Data/resmap_prefab.txt",
           "key\teditorPath\tabName\nPanel\tAssets/UI/Panel/Panel.prefab\tui_panel\n");
    manager->OnInit();
    ASSERT_TRUE(manager->servesSourceTree());
    auto* panel = manager->LoadAsset<engine::GameObjectTemplate>("Panel", 2, "m", false);
    ASSERT_NE(panel, nullptr);
    const auto* image = panel->root().GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite(), nullptr);
    ASSERT_NE(image->customMaterial(), nullptr);
    // The sprite names the picture by its full path, the material by "logo" alone; both must end
    // at one texture object.
    EXPECT_EQ(image->customMaterial()->mainTexture(), image->sprite()->texture());
    EXPECT_TRUE(console.texts(engine::LogLevel::Warning).empty());
}

}  // namespace
}  // namespace client::testing
