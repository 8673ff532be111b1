#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Node;
class Behaviour;

// An object in a scene: a node (its transform), components and children.
// It owns its children and its components; a root object is owned by its scene,
// or by the caller for a detached tree (a template that is in no scene).
class SceneObject final : public Object {
  public:
    ~SceneObject() override;
    std::string_view TypeName() const override { return "SceneObject"; }
    // Components carry their object's name, so a rename reaches them too.
    void SetName(std::string name) override;

    // Creates an object in the active scene, under parent when given.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    // Same, with a node of type N (RectNode for UI objects).
    template <class N>
    static SceneObject* CreateWithNode(std::string name, SceneObject* parent = nullptr);
    // A tree that belongs to no scene: its behaviours never run until it is placed.
    static std::unique_ptr<SceneObject> CreateDetached(std::string name,
                                                       std::unique_ptr<Node> node = nullptr);
    // Gives a detached tree to the active scene (or to parent) and activates it.
    static SceneObject* Place(std::unique_ptr<SceneObject> root, SceneObject* parent = nullptr);

    Node* node() const { return node_; }
    template <class N>
    N* nodeAs() const {
        return dynamic_cast<N*>(node_);
    }
    // Swaps the node for one of type N, keeping the local transform.
    template <class N>
    N* UseNode();

    // Activation
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    Scene* scene() const { return scene_; }
    bool destroyRequested() const { return destroyRequested_; }

    // Hierarchy
    SceneObject* parent() const { return parent_; }
    SceneObject* root();
    size_t childCount() const { return children_.size(); }
    SceneObject* GetChild(size_t index) const;
    // Reparents; a null parent makes it a root of its scene. Keeps the world
    // placement when asked. Refused (false) for a cycle or across owners.
    bool SetParent(SceneObject* parent, bool keepWorld = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(int(siblingCount()) - 1); }
    bool IsChildOf(const SceneObject* ancestor) const;
    // "a/b/c" below this object, by child names.
    SceneObject* Find(std::string_view path) const;

    // Components
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Visits this object and its descendants, parents first.
    template <class F>
    void ForEachInTree(F&& f);

    // Marks an object as inside a running callback, so it cannot be destroyed
    // underneath that callback.
    class BusyScope {
      public:
        explicit BusyScope(SceneObject* o);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

      private:
        std::shared_ptr<ObjectLife> life_;
    };
    bool busyInTree() const;

  private:
    friend class Object;
    friend class Scene;
    friend class SceneManager;
    friend class Player;
    friend class Behaviour;

    SceneObject(std::string name, std::unique_ptr<Node> node);
    static std::unique_ptr<Node> MakeDefaultNode();
    void InstallNode(std::unique_ptr<Node> node);
    Node* ReplaceNode(std::unique_ptr<Node> node);

    size_t siblingCount() const;
    std::vector<std::unique_ptr<SceneObject>>& ownerList();
    std::unique_ptr<SceneObject> DetachFromOwner();
    void SetSceneInTree(Scene* scene);
    void RefreshActivation();
    void RefreshBehaviour(Behaviour* b);

    void MarkDestroyRequested();
    // Queues OnChildrenChanged for this object's behaviours, once per batch.
    void NoteChildrenChanged();
    bool childrenChanged_ = false;
    void RunDestroyCallbacks();
    void DestroyNow();
    bool DestroyComponentNow(Component* c);
    void DestroyComponentCallbacks(Component* c);

    Node* node_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int busy_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool destroying_ = false;
};

// ---- templates ----

template <class N>
SceneObject* SceneObject::CreateWithNode(std::string name, SceneObject* parent) {
    static_assert(std::is_base_of_v<Node, N>);
    return Place(CreateDetached(std::move(name), std::make_unique<N>()), parent);
}

template <class N>
N* SceneObject::UseNode() {
    if (auto* n = dynamic_cast<N*>(node_)) return n;
    return static_cast<N*>(ReplaceNode(std::make_unique<N>()));
}

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->destroyRequested()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->destroyRequested()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
        if (!includeInactive && !child->activeSelf_) continue;
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && (scene_ ? !activeInHierarchy_ : !activeSelf_)) return out;
    auto mine = GetComponents<T>();
    out.insert(out.end(), mine.begin(), mine.end());
    for (const auto& child : children_) {
        auto theirs = child->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), theirs.begin(), theirs.end());
    }
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class F>
void SceneObject::ForEachInTree(F&& f) {
    f(this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(f);
}

template <class T>
T* Component::GetComponent() const {
    return sceneObject_ ? sceneObject_->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return sceneObject_ ? sceneObject_->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return sceneObject_ ? sceneObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return sceneObject_ ? sceneObject_->GetComponentsInChildren<T>(includeInactive)
                        : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return sceneObject_ ? sceneObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace engine
