#include "client/startup/StartScenes.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace client {

void RegisterStartScenes(engine::SceneManager& scenes) {
    // The start scene: one root object that will carry the boot sequence.
    scenes.RegisterBuilder("Game", [](engine::Scene&) { engine::SceneObject::Create("Game"); });
}

}  // namespace client
