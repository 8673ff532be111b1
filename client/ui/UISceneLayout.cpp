/*
 * Builds the start scene's UI tree in code: a canvas drawn through its own orthographic camera, a
 * root with four layers, and an edge mask. The event system is created without a parent, so
 * destroying the returned node does not take it along.
 */
#include "client/ui/UISceneLayout.h"

#include <string>

#include "client/rendering/EdgeMask.h"
#include "client/rendering/PostProBloom.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/events/EventSystem.h"

namespace client {

namespace {

// Anchors at opposite corners with no size difference make the rectangle follow its parent's size.
engine::SceneObject* Stretched(const std::string& name, engine::SceneObject* parent) {
    engine::SceneObject* object =
        engine::SceneObject::CreateWithNode<engine::RectNode>(name, parent);
    auto* rect = object->nodeAs<engine::RectNode>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    return object;
}

}  // namespace

engine::SceneObject* UISceneLayout::Build() {
    engine::SceneObject* ui = engine::SceneObject::CreateWithNode<engine::RectNode>("UI");

    engine::SceneObject* cameraObject = engine::SceneObject::Create("UICamera", ui);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // Half the screen height, so 1080 gives 540; it is read once here and does not follow later
    // size changes.
    camera->SetOrthographicSize(engine::Screen::height() * 0.5f);
    // Off until a module or a screen effect asks for it.
    cameraObject->AddComponent<PostProBloom>()->SetEnabled(false);

    auto* canvas = ui->AddComponent<engine::Canvas>();
    canvas->SetWorldCamera(camera);

    engine::SceneObject* root = Stretched("Root", ui);
    // Created in this order under the root, from the full-screen layer to the top one.
    for (const char* layer : {"Layer_0_FULL", "Layer_1_POP", "Layer_2_VIDEO", "Layer_3_TOP"}) {
        Stretched(layer, root);
    }
    Stretched("EdgeMask", ui)->AddComponent<EdgeMask>();
    // Pointer events for the widgets of every module.
    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    return ui;
}

}  // namespace client
