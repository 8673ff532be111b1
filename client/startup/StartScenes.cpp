/*
 * Builds the "Splash" and "ServerList" scenes in code when the scene manager loads them by name.
 * Each builder takes the full-screen layer from UISceneLayout, puts its nodes there, then creates
 * a separate object for the component that runs the scene and hands it references to those nodes.
 * The splash's pictures and clip belong to a SceneAssets component in the same scene, because the
 * other objects get plain pointers to them.
 */
#include "client/startup/StartScenes.h"

#include <memory>
#include <string>
#include <vector>

#include "client/base/Debugger.h"
#include "client/startup/ServerListHander.h"
#include "client/startup/Splash.h"
#include "client/ui/UISceneLayout.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AnimationClip.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Directories.h"
#include "engine/platform/PackageFiles.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

namespace client {

namespace {

// Keeps the pictures and the clip of a scene built here for as long as the scene.
class SceneAssets : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "SceneAssets"; }

    // Takes ownership and returns a plain pointer that is valid while this component lives. The
    // pointer is read before the move, which empties asset. A null asset is not stored and comes
    // back as null.
    template <typename T>
    T* Keep(std::unique_ptr<T> asset) {
        T* raw = asset.get();
        if (asset) owned_.push_back(std::move(asset));
        return raw;
    }

  private:
    std::vector<std::unique_ptr<engine::Asset>> owned_;
};

constexpr float kSplashSeconds = 1.5f;

// The picture at "Splash/<file>" in the package's assets, whole.
engine::Sprite* Picture(SceneAssets& assets, const std::string& file) {
    const std::string path = engine::Directories::packageAssetDir() + "/Splash/" + file;
    const auto read = engine::PackageFiles::Read(path);
    // Starts as the read error and is passed on to the PNG decoder, so the single warning below
    // serves both failures.
    std::string error = read.error;
    if (read.bytes) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(read.bytes->data());
        auto texture = engine::Texture2D::FromPng(file, std::span(data, read.bytes->size()), error);
        if (texture) {
            // The texture is kept before the sprite is made, since the sprite is built on it and
            // needs it to stay alive.
            engine::Texture2D* kept = assets.Keep(std::move(texture));
            return assets.Keep(std::make_unique<engine::Sprite>(file, *kept));
        }
    }
    Debugger::LogWarning("<Splash> 无法读取图片：" + path + " " + error);
    return nullptr;
}

// One clip of the splash's length whose end calls "End".
engine::AnimationClip* SplashClip(SceneAssets& assets) {
    // The same constant gives length and event time, so the event falls on the clip's end.
    // std::to_string writes six decimals: 1.5 becomes 1.500000 in both places.
    const std::string json = R"({"length": )" + std::to_string(kSplashSeconds) +
                             R"(, "events": [{"time": )" + std::to_string(kSplashSeconds) +
                             R"(, "functionName": "End"}]})";
    std::string error;
    return assets.Keep(engine::AnimationClip::FromPayload(
        "Splash", std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()),
        error));
}

engine::RectNode* Rect(const std::string& name, engine::SceneObject* parent, engine::Vector2 size) {
    auto* rect = engine::SceneObject::CreateWithNode<engine::RectNode>(name, parent)
                     ->nodeAs<engine::RectNode>();
    rect->SetSizeDelta(size);
    return rect;
}

// Returns the text component, so a caller that wants to move the label goes back through its scene
// object to the rectangle.
engine::Text* Label(const std::string& name, engine::SceneObject* parent, engine::Vector2 size,
                    const std::string& text, int fontSize) {
    auto* label = Rect(name, parent, size)->sceneObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    return label;
}

engine::SceneObject* FullLayer() {
    engine::SceneObject* ui = UISceneLayout::Build();
    // The path has to match the object names that UISceneLayout::Build uses.
    return ui->Find("Root/Layer_0_FULL");
}

void Background(engine::SceneObject* layer) {
    auto* background = Rect("Background", layer, {0, 0});
    // Anchors in opposite corners with a size delta of 0 stretch the rectangle over the whole
    // layer.
    background->SetAnchorMin({0, 0});
    background->SetAnchorMax({1, 1});
    auto* image = background->sceneObject()->AddComponent<engine::Image>();
    image->SetColor({0.06f, 0.08f, 0.14f, 1});
    // Keeps the backdrop from catching clicks.
    image->SetRaycastTarget(false);
}

void BuildSplash() {
    engine::SceneObject* layer = FullLayer();
    auto* assets = engine::SceneObject::Create("SplashAssets")->AddComponent<SceneAssets>();
    Background(layer);
    auto* logo = Rect("Logo", layer, {100, 100})->sceneObject()->AddComponent<engine::Image>();

    engine::SceneObject* object = engine::SceneObject::Create("Splash");
    // The animator sits on the same object as Splash, because Splash::OnStart looks for it there.
    object->AddComponent<engine::Animator>()->clip = SplashClip(*assets);
    auto* splash = object->AddComponent<Splash>();
    // Assigned after AddComponent, so Splash must not count on these fields in OnCreate; it reads
    // them in OnStart.
    splash->logoImg = logo;
    // Both pictures are loaded because the platform is only read in OnStart. An unreadable file
    // leaves its field null.
    splash->defaultSprite = Picture(*assets, "logo.png");
    splash->tcSprite = Picture(*assets, "logo_tc.png");
}

void BuildServerList() {
    engine::SceneObject* layer = FullLayer();
    Background(layer);
    Label("Title", layer, {1200, 100}, "选择服务器", 48)
        ->sceneObject()
        ->nodeAs<engine::RectNode>()
        ->SetAnchoredPosition({0, 340});
    engine::RectNode* list = Rect("ServerList", layer, {600, 560});
    list->SetAnchoredPosition({0, -40});
    // With control and expansion off, the buttons keep their own size. Five of them take 5 * 88 +
    // 4 * 24 = 536 of the 560 units of height; a sixth would reach 648.
    auto* column = list->sceneObject()->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(24);
    column->SetChildAlignment(engine::TextAnchor::UpperCenter);
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);

    // Placed on the layer and not in the list, so the template takes no slot in the column.
    engine::RectNode* button = Rect("ServerButton", layer, {520, 88});
    auto* face = button->sceneObject()->AddComponent<engine::Image>();
    face->SetColor({0.22f, 0.45f, 0.78f, 1});
    button->sceneObject()->AddComponent<engine::Button>()->SetTargetGraphic(face);
    // Has to remain the button's first child, where ShowButtons looks for the text to fill in.
    Label("Text", button->sceneObject(), {500, 80}, "", 36);
    button->sceneObject()->SetActive(false);

    auto* handler =
        engine::SceneObject::Create("ServerListHander")->AddComponent<ServerListHander>();
    // ShowButtons does nothing unless both references are set.
    handler->listRoot = list->sceneObject();
    handler->buttonTemplate = button->sceneObject();
}

}  // namespace

// Only registers the builders; their bodies run when a scene is loaded. The list's name comes from
// the constant that Splash::End also loads, so the two cannot drift apart.
void BuildSplashScenes(engine::SceneManager& scenes) {
    scenes.RegisterBuilder("Splash", [](engine::Scene&) { BuildSplash(); });
    scenes.RegisterBuilder(Splash::kServerListScene, [](engine::Scene&) { BuildServerList(); });
}

}  // namespace client
