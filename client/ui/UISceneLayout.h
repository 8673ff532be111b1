#pragma once

namespace engine {
class SceneObject;
}

namespace client {

// The UI part of the start scene: "UI" with the canvas, "Root" and its four
// layer nodes, "EdgeMask" and "UICamera", as the UI manager expects to find them.
class UISceneLayout {
  public:
    // Creates it, and the event system beside it, in the active scene.
    static engine::SceneObject* Build();
};

}  // namespace client
