#pragma once

namespace engine {
class SceneManager;
}

namespace client {

// Registers the scenes the runtime can load by name ("Game" first of all).
void RegisterStartScenes(engine::SceneManager& scenes);

}  // namespace client
