#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Listeners.h"

namespace engine {

class Scene;
class SceneObject;

// Scenes by name: each is made by a registered builder (code, or a scene
// document turned into a builder by the serializer).
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    void RegisterBuilder(const std::string& name, Builder builder);
    bool HasScene(const std::string& name) const;

    // Replaces the active scene at the end of the current frame. Objects marked
    // with DontDestroyOnLoad survive. False (and logged) for an unknown name.
    bool LoadScene(const std::string& name);
    // Replaces it now; for the host before the first frame and for tests.
    bool LoadSceneNow(const std::string& name);
    bool loadPending() const { return pending_.has_value(); }

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    void DontDestroyOnLoad(SceneObject* object);

    Listeners<Scene&>& sceneLoaded() { return sceneLoaded_; }

    // The Player applies a pending load at the end of the frame.
    void ApplyPendingLoad();
    // Destroys everything, with callbacks; used when the Player shuts down.
    void UnloadAll();

  private:
    std::map<std::string, Builder> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<std::string> pending_;
    Listeners<Scene&> sceneLoaded_;
};

}  // namespace engine
