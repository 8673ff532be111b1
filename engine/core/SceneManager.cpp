/*
 * Keeps a replaceable active scene and a persistent one, and swaps the active one by running a
 * registered builder. A requested name waits in pending_ until ApplyPendingLoad, and an immediate
 * load falls back to the same slot while an object of the active scene is inside a callback.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Console.h"

namespace engine {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    // Both count as loaded from the start, so objects placed before any load activate at once.
    active_->loaded_ = true;
    persistent_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterBuilder(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) const {
    return builders_.count(name) > 0;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Console::Error("Scene \"" + name + "\" is not registered");
        return false;
    }
    pending_ = name;
    return true;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Console::Error("Scene \"" + name + "\" is not registered");
        return false;
    }
    // Never tear down a scene under a running callback: load at the frame's end.
    for (size_t i = 0; i < active_->rootCount(); ++i) {
        if (active_->GetRoot(i)->busyInTree()) {
            pending_ = name;
            return true;
        }
    }
    // Cleared before the teardown, so a LoadScene call made by a destroy callback or by the
    // builder stays queued.
    pending_.reset();
    active_->DestroyAll();
    active_ = std::make_unique<Scene>(name);
    // Objects stay inactive while the builder runs, then wake up together.
    it->second(*active_);
    active_->MarkLoaded();
    sceneLoaded_.Raise(*active_);
    return true;
}

void SceneManager::ApplyPendingLoad() {
    if (!pending_) return;
    // Copied because LoadSceneNow resets pending_ and still needs the name afterwards.
    std::string name = *pending_;
    LoadSceneNow(name);
}

void SceneManager::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    SceneObject* root = object->root();
    if (root->scene() == persistent_.get()) return;
    if (!root->scene()) {
        Console::Error("\"" + root->name() + "\" is not in a scene");
        return;
    }
    auto owned = root->DetachFromOwner();
    persistent_->roots_.push_back(std::move(owned));
    root->SetSceneInTree(persistent_.get());
    // While a builder runs the active scene is not loaded yet, so a tree moved out of it wakes
    // here, ahead of the rest.
    root->RefreshActivation();
}

void SceneManager::UnloadAll() {
    active_->DestroyAll();
    persistent_->DestroyAll();
}

}  // namespace engine
