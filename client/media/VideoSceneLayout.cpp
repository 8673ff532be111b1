/*
 * Builds the start scene's video objects in code and hands the manager its canvas, display, player
 * parent and skip control. Build only wires them up; the players themselves appear when the
 * manager's Init runs, which needs _mediaParent set to place them there.
 */
#include "client/media/VideoSceneLayout.h"

#include <string>

#include "client/media/VideoManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/video/VideoDisplay.h"

namespace client {

namespace {

// The cast is unchecked, so the object must have been created with a RectNode, as those here are.
engine::RectNode& Rect(engine::SceneObject& object) {
    return static_cast<engine::RectNode&>(*object.node());
}

engine::SceneObject* Stretched(const std::string& name, engine::SceneObject* parent) {
    auto* object = engine::SceneObject::CreateWithNode<engine::RectNode>(name, parent);
    Rect(*object).StretchOverParent();
    return object;
}

// A button in the bottom right corner, above the picture.
engine::SceneObject* SkipButton(engine::SceneObject* parent, VideoManager& manager) {
    auto* object = engine::SceneObject::CreateWithNode<engine::RectNode>("SkipBtn", parent);
    engine::RectNode& rect = Rect(*object);
    rect.SetAnchorMin({1, 0});
    rect.SetAnchorMax({1, 0});
    rect.SetPivot({1, 0});
    // Anchors and pivot share the parent's bottom right corner, so this leaves a margin of 24
    // units on both sides.
    rect.SetAnchoredPosition({-24, 24});
    rect.SetSizeDelta({140, 56});
    object->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.55f});
    manager.SetSkipButton(*object->AddComponent<engine::Button>());
    auto* label = Stretched("Text", object)->AddComponent<engine::Text>();
    label->SetText("跳过");
    label->SetFontSize(28);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    // The label covers the whole button; without this it could take the click itself.
    label->SetRaycastTarget(false);
    return object;
}

}  // namespace

engine::SceneObject* VideoSceneLayout::Build() {
    auto* home = engine::SceneObject::CreateWithNode<engine::RectNode>("VideoManager");
    auto* canvas = home->AddComponent<engine::Canvas>();
    // The same order DOPlay sets for videos whose modeType is 0.
    canvas->SetSortingOrder(150);
    auto* manager = home->AddComponent<VideoManager>();
    manager->_canvas = canvas;
    manager->_mediaParent = Stretched("MediaParent", home);
    auto* display = Stretched("VideoPlayer", home)->AddComponent<engine::VideoDisplay>();
    manager->_player = display;
    engine::SceneObject* control = Stretched("PlayerControl", home);
    // The skip control stays above the screen edge bars that cover the picture's sides.
    auto* controlCanvas = control->AddComponent<engine::Canvas>();
    controlCanvas->SetOverrideSorting(true);
    controlCanvas->SetSortingOrder(EdgeMask::kSortingOrder + 10);
    SkipButton(control, *manager);
    // Watch shows it when a video starts on the full-screen display, and HideScreen hides it
    // again.
    control->SetActive(false);
    manager->_playerControl = control;
    return home;
}

}  // namespace client
