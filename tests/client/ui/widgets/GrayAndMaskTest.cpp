/*
 * Checks grey display, language-dependent sprites and mask materials on widgets that hang under a
 * panel loaded through the resource manager. The fixture writes bundles, starts the manager,
 * instantiates the panel and clears the console, so a test starts with a module that can supply
 * the grey material and the flag sprite. Tests add widgets under that panel, set their fields
 * directly, then call setters or run frames and read back materials, colours and sprites. The
 * language is a static value that outlives a test, so the test that changes it writes the old
 * value back.
 */
#include "app/Modules.h"
#include "client/base/AppConst.h"
#include "client/resources/ResModuleUtility.h"
#include "client/resources/ResourceManager.h"
#include "client/ui/widgets/GroupGrayHelper.h"
#include "client/ui/widgets/UIImage.h"
#include "client/ui/widgets/UIText.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/PngWriter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "tests/client/resources/ResourceFixture.h"

namespace client::testing {
namespace {

// A panel instantiated from a module template (so it carries the module's
// handle) whose module holds the grey material.
class GrayAndMaskTest : public ResourceFixture {
  protected:
    // The order matters: maps and assets are registered before Write, and OnInit comes after it,
    // because LoadAsset below resolves UI_Panel from what was written.
    GrayAndMaskTest() {
        app::InstallHostModules();
        bundles.Map("resmap_prefab", {{"UI_Panel", "Assets/UI/Panel/UI_Panel.prefab", "ui_panel"}});
        bundles.Map("resmap_obj",
                    {{"UI_Mat_SpriteGray", "Assets/Materials/UI_Mat_SpriteGray.mat", "materials"}});
        bundles.Map("resmap_sprite", {{"flag", "Assets/UI/Flags/flag.png", "ui_flags"}});
        // The module's flag is 40 by 20 pixels, hence the 800 colours; its width later tells it
        // from a test's own 8 by 8 sprite of the same name.
        engine::Texture2D flag("flag", 40, 20);
        flag.SetPixels(std::vector<engine::Color32>(800, engine::Color32(0, 0, 255)));
        std::string error;
        const auto png = engine::PngWriter::Encode(flag, false, error);
        bundles.Add("ui_flags", "flag", "Assets/UI/Flags/flag.png", engine::AssetKind::Texture,
                    std::string(png.begin(), png.end()));
        // The sprite refers to its picture by texture name, so this entry and the one above share
        // the name flag and differ in kind.
        bundles.Add("ui_flags", "flag", "", engine::AssetKind::Sprite, R"({"texture": "flag"})");
        bundles.Add("ui_panel", "UI_Panel", "Assets/UI/Panel/UI_Panel.prefab",
                    engine::AssetKind::Template,
                    R"({"format": "template", "version": 1, "root": {"name": "UI_Panel",
                        "node": {"type": "RectNode"}, "components": [{"type": "ResModuleUtility"}]}})");
        bundles.Add("materials", "UI_Mat_SpriteGray", "Assets/Materials/UI_Mat_SpriteGray.mat",
                    engine::AssetKind::Material, R"({"shader": "UI/Gray"})");
        bundles.Add("res_shader", "UI-Default", "", engine::AssetKind::Shader,
                    R"({"name": "UI/Default"})");
        Write();
        manager->OnInit();
        auto* canvas = engine::SceneObject::Create("Canvas")->AddComponent<engine::Canvas>();
        auto* prefab =
            manager->LoadAsset<engine::GameObjectTemplate>("UI_Panel", 2, "UI_Panel", false);
        panel = prefab->Instantiate();
        panel->SetParent(canvas->sceneObject());
        // Drops whatever the setup logged, so Errors() in a test holds only what the test itself
        // caused.
        console.Clear();
    }

    // Without a parent the widget goes under the panel, which puts it inside the module that owns
    // the test resources.
    template <class T>
    T* Add(const std::string& name, engine::SceneObject* parent = nullptr) {
        auto* o =
            engine::SceneObject::CreateWithNode<engine::RectNode>(name, parent ? parent : panel);
        o->nodeAs<engine::RectNode>()->SetSizeDelta({100, 50});
        return o->AddComponent<T>();
    }

    engine::SceneObject* panel = nullptr;
};

TEST_F(GrayAndMaskTest, GreyOnAndOffRestoresColourAndTheDefaultMaterial) {
    engine::Material own("UI/Default", "own");
    auto* label = Add<UIText>("label");
    label->fontIndex.clear();
    // Grey multiplies red, green and blue by this factor and leaves alpha alone: 0.8 becomes 0.4,
    // 0.4 becomes 0.2, and 0.9 stays.
    label->_colorByGrayFactor = 0.5f;
    label->SetColor({0.8f, 0.6f, 0.4f, 0.9f});
    label->SetMaterial(&own);
    label->SetIsGray(true);
    // Stops the test here if grey did not take, since the next line dereferences the custom
    // material.
    ASSERT_TRUE(label->isGray());
    EXPECT_EQ(label->customMaterial()->shaderName(), "UI/Gray");
    EXPECT_FLOAT_EQ(label->color().r, 0.4f);
    EXPECT_FLOAT_EQ(label->color().b, 0.2f);
    EXPECT_FLOAT_EQ(label->color().a, 0.9f);
    label->SetIsGray(false);
    // A UI graphic always has the default material, so its own one is not
    // kept aside: grey off gives the default back.
    EXPECT_FALSE(label->hasCustomMaterial());
    EXPECT_FLOAT_EQ(label->color().r, 0.8f);

    auto* image = Add<UIImage>("image");
    image->SetIsGray(true);
    image->SetIsGray(false);
    EXPECT_FALSE(image->hasCustomMaterial());  // the default again
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GrayAndMaskTest, OtherLanguagesTakeTheModulesSpriteAtItsNativeSize) {
    engine::Texture2D local("flag", 8, 8);
    engine::Sprite own("flag", local);
    const int language = AppConst::lngType;
    auto* kept = Add<UIImage>("kept");
    auto* replaced = Add<UIImage>("replaced");
    // Both images get the same sprite and flags before any frame runs, so the language at their
    // start is the only difference between them.
    for (UIImage* image : {kept, replaced}) {
        image->_multiRes = true;
        image->_multiResNativeSize = true;
        image->SetSprite(&own);
    }
    AppConst::lngType = 1;
    // Disabled before its first frame, this image does not start under language 1; it starts once
    // it is enabled again, when the language is 2.
    replaced->SetEnabled(false);
    player.Frame();  // kept starts under language 1
    EXPECT_EQ(kept->sprite(), &own);
    AppConst::lngType = 2;
    replaced->SetEnabled(true);
    player.Frame();
    ASSERT_NE(replaced->sprite(), nullptr);
    // The two sprites are both named flag, so only the pointer and the width of 40 prove that a
    // replacement took place.
    EXPECT_NE(replaced->sprite(), &own);
    EXPECT_EQ(replaced->sprite()->name(), "flag");
    EXPECT_EQ(replaced->sprite()->rect().width, 40);
    const engine::Vector2 size = replaced->rectNode()->size();
    EXPECT_FLOAT_EQ(size.x / size.y, 2);
    EXPECT_TRUE(Errors().empty());
    AppConst::lngType = language;
}

TEST_F(GrayAndMaskTest, GroupGreyCollectsOnceUntilAskedAgain) {
    auto* helper = panel->AddComponent<GroupGrayHelper>();
    auto* image = Add<UIImage>("image");
    // The first call gathers the graphics under the panel, so the image has to exist by now while
    // the text below comes too late.
    helper->SetGray(true);
    EXPECT_TRUE(image->isGray());
    auto* late = Add<UIText>("late");
    late->fontIndex.clear();
    helper->SetGray(false);
    helper->SetGray(true);
    EXPECT_FALSE(late->isGray());  // not collected yet
    // Gathering again is followed by another SetGray(true), although the group is already grey, so
    // that the newly found text is covered too.
    helper->ReGetComp();
    helper->SetGray(true);
    EXPECT_TRUE(late->isGray());
    EXPECT_TRUE(image->isGray());
}

TEST_F(GrayAndMaskTest, MaskWindowWritesItsParametersAndChildMaterials) {
    // Three different shader names let the checks tell the window's material from those given to
    // child images and child texts.
    engine::Shader parentShader("UI/MaskParent"), childShader("UI/MaskChild"),
        textShader("UI/MaskText");
    auto* window = Add<UIImage>("window");
    window->_type = UIImage::FunctionType::Mask;
    window->_size = {10, 20};
    window->_maskParentShader = &parentShader;
    window->_maskChildShader = &childShader;
    window->_maskChildTextShader = &textShader;
    window->rectNode()->SetSizeDelta({200, 100});
    // The children are a plain engine image and a UIText, one for each child shader, and both
    // exist before the mask is applied.
    auto* icon = Add<engine::Image>("icon", window->sceneObject());
    auto* label = Add<UIText>("label", window->sceneObject());
    label->fontIndex.clear();
    window->SetMaskValue(true);

    engine::Material* m = window->maskMaterial();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(window->customMaterial(), m);
    EXPECT_EQ(m->shaderName(), "UI/MaskParent");
    EXPECT_EQ(m->GetInt("_Stencil"), 2);
    // The names cross over: the widget's _size field (10, 20) ends up in _rectInfo, while the
    // shader's _size takes the rectangle's 200 by 100 and its world position.
    EXPECT_EQ(m->GetVector("_rectInfo"), engine::Vector4(10, 20, 0.5f, 0.5f));
    const engine::Vector3 world = window->rectNode()->position();
    EXPECT_EQ(m->GetVector("_size"), engine::Vector4(200, 100, world.x, world.y));
    ASSERT_NE(icon->customMaterial(), nullptr);
    EXPECT_EQ(icon->customMaterial()->shaderName(), "UI/MaskChild");
    EXPECT_EQ(icon->customMaterial()->GetInt("_Stencil"), 2);
    EXPECT_EQ(label->customMaterial()->shaderName(), "UI/MaskText");
    // Passing false does not take the mask off the children; the icon still shows the child shader
    // afterwards.
    window->SetMaskValue(false);  // every frame: the same materials
    EXPECT_EQ(icon->customMaterial()->shaderName(), "UI/MaskChild");

    // Only the window's component is destroyed, not its object, so icon and label are still alive
    // to show that their materials were taken back.
    engine::Object::DestroyImmediate(window);
    EXPECT_EQ(icon->customMaterial(), nullptr);
    EXPECT_EQ(label->customMaterial(), nullptr);
}

}  // namespace
}  // namespace client::testing
