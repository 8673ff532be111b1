#pragma once

#include <string>

namespace engine {

class SceneManager;

// Makes a scene document loadable by name: LoadScene(name) builds its roots
// into the new scene. The document is checked now; returns the error, or an
// empty string once registered. An invalid document is not registered.
std::string RegisterSceneDocument(SceneManager& scenes, const std::string& name,
                                  std::string jsonText);

}  // namespace engine
