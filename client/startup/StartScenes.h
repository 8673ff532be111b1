#pragma once

namespace engine {
class SceneManager;
}

namespace client {

// The scenes before the start scene: "Splash" and "ServerList".
void BuildSplashScenes(engine::SceneManager& scenes);

}  // namespace client
