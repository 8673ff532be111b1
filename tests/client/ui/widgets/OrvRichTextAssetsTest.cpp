/*
 * Checks that a rich text line turns emote tags into child objects, using a sprite for a still
 * emote and a template instance for an animated one. The fixture writes both emotes into bundles,
 * starts the resource manager and puts the line under a panel instantiated from the module's
 * template. The test then sets a text, runs frames so that layout and placing can happen, and
 * compares the children with the positions the layout recorded.
 */
#include "app/Modules.h"
#include "client/resources/ResModuleUtility.h"
#include "client/resources/ResourceManager.h"
#include "client/ui/widgets/OrvRichText.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/PngWriter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "tests/client/resources/ResourceFixture.h"

namespace client::testing {
namespace {

// A chat line under a module panel whose resources hold a static emote
// (a sprite) and an animated one (a template with its own child).
class OrvRichTextAssetsTest : public ResourceFixture {
  protected:
    // Maps and assets are registered first, then written, and only then does the manager start,
    // since the panel is loaded from the written bundles.
    OrvRichTextAssetsTest() {
        app::InstallHostModules();
        // Emote 512 is listed among the prefabs only and emote 001 among the sprites only, so a
        // single map can resolve each of them.
        bundles.Map("resmap_prefab",
                    {{"UI_Chat", "Assets/UI/Chat/UI_Chat.prefab", "ui_chat"},
                     {"i512", "Assets/OrvRichText/Prefabs/i512.prefab", "emotes"}});
        bundles.Map("resmap_sprite", {{"i001", "Assets/OrvRichText/Atlas/i001.png", "emotes"}});
        bundles.Add("ui_chat", "UI_Chat", "Assets/UI/Chat/UI_Chat.prefab",
                    engine::AssetKind::Template,
                    R"({"format": "template", "version": 1, "root": {"name": "UI_Chat",
                        "node": {"type": "RectNode"}, "components": [{"type": "ResModuleUtility"}]}})");
        bundles.Add("emotes", "i512", "Assets/OrvRichText/Prefabs/i512.prefab",
                    engine::AssetKind::Template,
                    R"({"format": "template", "version": 1, "root": {"name": "i512",
                        "node": {"type": "RectNode"},
                        "children": [{"name": "frames", "node": {"type": "RectNode"}}]}})");
        // The texture and the sprite share the name i001 and are told apart by their kind; the
        // sprite's data points to the texture by that name.
        bundles.Add("emotes", "i001", "", engine::AssetKind::Texture, TinyPng());
        bundles.Add("emotes", "i001", "", engine::AssetKind::Sprite, R"({"texture": "i001"})");
        Write();
        manager->OnInit();
        auto* canvas = engine::SceneObject::Create("Canvas")->AddComponent<engine::Canvas>();
        auto* prefab =
            manager->LoadAsset<engine::GameObjectTemplate>("UI_Chat", 2, "UI_Chat", false);
        engine::SceneObject* panel = prefab->Instantiate();
        panel->SetParent(canvas->sceneObject());
        engine::SceneObject* line =
            engine::SceneObject::CreateWithNode<engine::RectNode>("chat", panel);
        line->nodeAs<engine::RectNode>()->SetSizeDelta({400, 100});
        // Added last, when the line already hangs under the panel that carries the module's
        // ResModuleUtility.
        rich = line->AddComponent<OrvRichText>();
    }

    static std::string TinyPng();
    OrvRichText* rich = nullptr;
};

// The 64 colours fill 8 by 8 pixels. The encoded bytes are copied into a string because the bundle
// entries above take their data in that form.
std::string OrvRichTextAssetsTest::TinyPng() {
    engine::Texture2D picture("i001", 8, 8);
    picture.SetPixels(std::vector<engine::Color32>(64, engine::Color32(255, 255, 255)));
    std::string error;
    const auto png = engine::PngWriter::Encode(picture, false, error);
    return std::string(png.begin(), png.end());
}

TEST_F(OrvRichTextAssetsTest, AnimatedEmotesAreInstancesOfTheirTemplates) {
    // The letters between the two tags push the second emote to the right, so its position differs
    // from that of the first.
    rich->SetText("<emote=001>ab<emote=512>");
    player.RunFrames(2);  // laid out, then the asset objects placed
    // The children are named after their assets, the tag's number with an i in front, which is how
    // they are found here.
    engine::SceneObject* still = rich->sceneObject()->Find("i001");
    engine::SceneObject* animated = rich->sceneObject()->Find("i512");
    ASSERT_NE(still, nullptr);
    ASSERT_NE(animated, nullptr);
    // The still emote is drawn by an Image component, while the animated one is recognised by the
    // child its template brings along.
    EXPECT_NE(still->GetComponent<engine::Image>(), nullptr);
    EXPECT_NE(animated->Find("frames"), nullptr);  // the template's own child came along
    const auto& assets = rich->lines().at(0).assets;
    // Stops the test before assets[1] is read if the layout recorded fewer entries.
    ASSERT_EQ(assets.size(), 2u);
    // Assets are kept in text order, so index 1 belongs to emote 512. Its object must stand at the
    // recorded x and have the recorded width.
    EXPECT_EQ(animated->nodeAs<engine::RectNode>()->anchoredPosition().x, assets[1].x);
    EXPECT_EQ(animated->nodeAs<engine::RectNode>()->sizeDelta().x, assets[1].width);
}

}  // namespace
}  // namespace client::testing
