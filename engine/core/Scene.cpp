/*
 * Owns the root objects of a scene, switches them on after loading and tears them down. Both walks
 * go over a copy of weak handles, since callbacks may add or destroy roots meanwhile.
 */
#include "engine/core/Scene.h"

#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() = default;

SceneObject* Scene::GetRoot(size_t index) const {
    return index < roots_.size() ? roots_[index].get() : nullptr;
}

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> out;
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

SceneObject* Scene::FindObject(std::string_view name) const {
    SceneObject* found = nullptr;
    for (const auto& r : roots_) {
        r->ForEachInTree([&](SceneObject* o) {
            // The walk goes on after a match, so the test on found keeps the first one.
            if (!found && o->name() == name) found = o;
        });
        if (found) break;
    }
    return found;
}

void Scene::MarkLoaded() {
    // Set before the refresh, since objects of an unloaded scene stay inactive.
    loaded_ = true;
    std::vector<Ref<SceneObject>> roots;
    for (const auto& r : roots_) roots.emplace_back(r.get());
    for (auto& r : roots) {
        if (r) r->RefreshActivation();
    }
}

void Scene::DestroyAll() {
    // Callbacks may create new roots; they are destroyed in turn, within reason.
    for (int round = 0; round < 100 && !roots_.empty(); ++round) {
        std::vector<Ref<SceneObject>> roots;
        for (const auto& r : roots_) roots.emplace_back(r.get());
        for (auto& r : roots) {
            if (r) r->DestroyNow();
        }
    }
    // Roots still left after 100 rounds are deleted without a DestroyNow call.
    roots_.clear();
}

}  // namespace engine
