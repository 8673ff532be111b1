#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

// A loaded scene: it owns its root objects.
class Scene {
  public:
    // Out of line, like the destructor: the roots' deleter needs SceneObject complete.
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // Objects of a scene that is still being built stay inactive until it is loaded.
    bool isLoaded() const { return loaded_; }
    size_t rootCount() const { return roots_.size(); }
    SceneObject* GetRoot(size_t index) const;
    std::vector<SceneObject*> GetRootObjects() const;
    // First object with this name, searched root by root, parents first.
    SceneObject* FindObject(std::string_view name) const;

  private:
    friend class SceneObject;
    friend class SceneManager;
    void MarkLoaded();
    void DestroyAll();

    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    bool loaded_ = false;
};

}  // namespace engine
