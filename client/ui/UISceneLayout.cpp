#include "client/ui/UISceneLayout.h"

#include <string>

#include "client/rendering/EdgeMask.h"
#include "client/rendering/PostProBloom.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/events/EventSystem.h"

namespace client {

namespace {

engine::SceneObject* Stretched(const std::string& name, engine::SceneObject* parent) {
    engine::SceneObject* object =
        engine::SceneObject::CreateWithNode<engine::RectNode>(name, parent);
    object->nodeAs<engine::RectNode>()->StretchOverParent();
    return object;
}

// A black bar hanging outside its holder's left (or top) edge; an anchored
// position moves it in. A holder mirrored on one axis turns the same bar into
// the right (or bottom) one, so both bars of a pair take the same position.
engine::RectNode* EdgeBar(const std::string& name, engine::SceneObject* mask, bool side,
                          bool mirrored) {
    constexpr float kLength = 4000;  // beyond any edge of the canvas
    engine::SceneObject* holder = Stretched(name + "Holder", mask);
    if (mirrored) {
        holder->node()->SetLocalScale(side ? engine::Vector3(-1, 1, 1) : engine::Vector3(1, -1, 1));
    }
    engine::SceneObject* object =
        engine::SceneObject::CreateWithNode<engine::RectNode>(name, holder);
    auto* rect = object->nodeAs<engine::RectNode>();
    if (side) {
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 1});
        rect->SetPivot({1, 0.5f});
        rect->SetSizeDelta({kLength, 0});
    } else {
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({1, 1});
        rect->SetPivot({0.5f, 0});
        rect->SetSizeDelta({0, kLength});
    }
    object->AddComponent<engine::Image>()->SetColor({0, 0, 0, 1});
    object->SetActive(false);
    return rect;
}

// The bars must cover the full-screen video, which is drawn on an overlay
// canvas (sorting order 150 or 101) after everything the UI camera draws, so
// they live on an overlay canvas of their own, sorted above it. The mask
// itself stays under "UI", where the UI manager finds it.
void BuildEdgeMask(engine::SceneObject* ui) {
    auto* mask = Stretched("EdgeMask", ui)->AddComponent<EdgeMask>();
    auto* bars = engine::SceneObject::CreateWithNode<engine::RectNode>("EdgeBars");
    bars->AddComponent<engine::Canvas>()->SetSortingOrder(EdgeMask::kSortingOrder);
    mask->leftTrans = EdgeBar("leftTrans", bars, true, false);
    mask->rightTrans = EdgeBar("rightTrans", bars, true, true);
    mask->upTrans = EdgeBar("upTrans", bars, false, false);
    mask->downTrans = EdgeBar("downTrans", bars, false, true);
}

}  // namespace

engine::SceneObject* UISceneLayout::Build() {
    engine::SceneObject* ui = engine::SceneObject::CreateWithNode<engine::RectNode>("UI");

    engine::SceneObject* cameraObject = engine::SceneObject::Create("UICamera", ui);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(engine::Screen::height() * 0.5f);
    // Off until a module or a screen effect asks for it.
    cameraObject->AddComponent<PostProBloom>()->SetEnabled(false);

    auto* canvas = ui->AddComponent<engine::Canvas>();
    canvas->SetWorldCamera(camera);

    engine::SceneObject* root = Stretched("Root", ui);
    for (const char* layer : {"Layer_0_FULL", "Layer_1_POP", "Layer_2_VIDEO", "Layer_3_TOP"}) {
        Stretched(layer, root);
    }
    BuildEdgeMask(ui);
    // Pointer events for the widgets of every module.
    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    return ui;
}

}  // namespace client
