/*
 * Maintains a tree of scene objects and drives the life-cycle callbacks of the behaviours attached
 * to them. A tree is built detached, then Place hands it to a parent or the active scene, sets its
 * scene pointers and calls RefreshActivation, which walks down and lets RefreshBehaviour fire
 * OnCreate, OnEnable and OnDisable. Changes of parent or active flag end in the same walk.
 * Destruction runs the callbacks over the subtree first, then takes the object out of its owner's
 * list and frees it. Callbacks may change the tree, so these walks go over snapshots of handles.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/platform/Console.h"

namespace engine {

namespace {

// Snapshot of handles, so callbacks may add or destroy while we walk.
template <class T>
std::vector<Ref<T>> RefsOf(const std::vector<std::unique_ptr<T>>& list) {
    std::vector<Ref<T>> out;
    out.reserve(list.size());
    for (const auto& p : list) out.emplace_back(p.get());
    return out;
}

std::vector<Ref<Component>> ComponentRefs(const std::vector<std::unique_ptr<Component>>& list) {
    std::vector<Ref<Component>> out;
    out.reserve(list.size());
    for (const auto& p : list) out.emplace_back(p.get());
    return out;
}

// Runs one callback with the object marked busy and turns a std::exception into a console error,
// so the caller's loop goes on to the next behaviour. The mark is set outside the try block and so
// still holds while the message is built.
template <class F>
void CallGuarded(SceneObject* object, Behaviour* b, const char* moment, F&& f) {
    SceneObject::BusyScope busy(object);
    try {
        f();
    } catch (const std::exception& e) {
        Console::Error(std::string(moment) + " of " + std::string(b->TypeName()) + " on \"" +
                       object->name() + "\" failed: " + e.what());
    }
}

}  // namespace

SceneObject::SceneObject(std::string name, std::unique_ptr<Node> node) : Object(std::move(name)) {
    // The name parameter has already been moved into the base, so InstallNode reads it back
    // through name().
    InstallNode(node ? std::move(node) : MakeDefaultNode());
}

SceneObject::~SceneObject() {
    // Handles read empty from here on; children go first, then components in
    // reverse order so the node (first) outlives everything that reads it.
    life()->object = nullptr;
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

void SceneObject::SetName(std::string name) {
    // Components get copies first; moving the string any earlier could leave them an empty name.
    // The qualified call bypasses SetName overrides in component classes.
    for (auto& c : components_) c->Object::SetName(name);
    Object::SetName(std::move(name));
}

std::unique_ptr<Node> SceneObject::MakeDefaultNode() {
    return std::make_unique<Node>();
}

// Puts the node at index 0 of components_. ReplaceNode overwrites that slot, and the destructor
// pops from the back so the node goes last; nothing else may be inserted in front of it.
void SceneObject::InstallNode(std::unique_ptr<Node> node) {
    node->sceneObject_ = this;
    node->Object::SetName(name());
    node_ = node.get();
    components_.insert(components_.begin(), std::move(node));
}

Node* SceneObject::ReplaceNode(std::unique_ptr<Node> node) {
    node->sceneObject_ = this;
    node->Object::SetName(name());
    // The old node must still exist here. The assignment to the front slot below deletes it, and
    // raw pointers to it dangle from then on.
    node->CopyTransformFrom(*node_);
    node_ = node.get();
    components_.front() = std::move(node);
    return node_;
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    return Place(CreateDetached(std::move(name)), parent);
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name,
                                                         std::unique_ptr<Node> node) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name), std::move(node)));
}

// Takes ownership even on failure: with no parent and no running Player the tree is freed on
// return and the caller gets null. Scene pointers are set before RefreshActivation because a
// root's activation depends on its scene being loaded. Under a detached parent the scene stays
// null and the tree stays inactive.
SceneObject* SceneObject::Place(std::unique_ptr<SceneObject> root, SceneObject* parent) {
    SceneObject* raw = root.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(root));
        raw->SetSceneInTree(parent->scene_);
    } else {
        Player* player = Player::Current();
        if (!player) {
            Console::Error("SceneObject \"" + raw->name() + "\" created with no running Player");
            return nullptr;
        }
        Scene& scene = player->scenes().activeScene();
        scene.roots_.push_back(std::move(root));
        raw->SetSceneInTree(&scene);
    }
    raw->RefreshActivation();
    return raw;
}

void SceneObject::SetSceneInTree(Scene* scene) {
    ForEachInTree([scene](SceneObject* o) { o->scene_ = scene; });
}

// ---- activation ----

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivation();
}

// Derives the effective state from the object's own flag, the parent's effective state (for a
// root, whether its scene is loaded) and destroying_. With activeSelf_ true under an inactive
// parent the result is false. If the result is unchanged the walk stops, since children depend on
// this object only through that value.
void SceneObject::RefreshActivation() {
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->isLoaded());
    bool now = activeSelf_ && parentActive && !destroying_;
    if (now == activeInHierarchy_) return;
    // Stored before the callbacks and the child walk, because both read it.
    activeInHierarchy_ = now;
    for (auto& ref : ComponentRefs(components_)) {
        auto* b = dynamic_cast<Behaviour*>(ref.get());
        if (b && ref) RefreshBehaviour(b);
        // Tasks end with their object's activation, whatever the enabled flag says.
        if (b && ref && !activeInHierarchy_) b->StopAllTasks();
    }
    for (auto& child : RefsOf(children_)) {
        if (child) child->RefreshActivation();
    }
}

void SceneObject::RefreshBehaviour(Behaviour* b) {
    Ref<Behaviour> alive(b);
    // OnCreate needs an active object but not enabled_: a disabled behaviour on an active object
    // gets OnCreate and no OnEnable. The flag is set before the call, so a nested refresh cannot
    // run OnCreate twice.
    if (activeInHierarchy_ && !b->created_ && !b->destroyed_) {
        b->created_ = true;
        CallGuarded(this, b, "OnCreate", [b] { b->OnCreate(); });
        if (!alive) return;
    }
    // Worked out after OnCreate, which may itself have disabled the behaviour, deactivated the
    // object or requested destruction.
    bool want = activeInHierarchy_ && b->enabled_ && !b->destroyed_ && !b->destroyRequested();
    if (want && !b->enabledActive_) {
        // enabledActive_ records which state the behaviour was last told about. Changing it before
        // the callback keeps a nested refresh from sending OnEnable again.
        b->enabledActive_ = true;
        if (Player* p = Player::Current()) {
            p->Register(b);
            if (!b->started_) p->QueueStart(b);
        }
        CallGuarded(this, b, "OnEnable", [b] { b->OnEnable(); });
    } else if (!want && b->enabledActive_) {
        b->enabledActive_ = false;
        if (Player* p = Player::Current()) p->Unregister(b);
        CallGuarded(this, b, "OnDisable", [b] { b->OnDisable(); });
        // Disabling just the behaviour leaves its tasks running; they stop here when the object
        // itself is inactive.
        if (alive && !activeInHierarchy_) b->StopAllTasks();
    }
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Console::Error("Layer must be between 0 and 31, got " + std::to_string(layer));
        return;
    }
    layer_ = layer;
}

// ---- hierarchy ----

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

SceneObject* SceneObject::GetChild(size_t index) const {
    if (index >= children_.size()) {
        Console::Error("Child index " + std::to_string(index) + " out of range on \"" + name() +
                       "\"");
        return nullptr;
    }
    return children_[index].get();
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

// Needs a parent or a scene. A detached root has neither, so callers rule that case out first.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::ownerList() {
    if (parent_) return parent_->children_;
    return scene_->roots_;
}

size_t SceneObject::siblingCount() const {
    if (parent_) return parent_->children_.size();
    return scene_ ? scene_->roots_.size() : 1;
}

int SceneObject::GetSiblingIndex() const {
    if (!parent_ && !scene_) return 0;
    auto& list = const_cast<SceneObject*>(this)->ownerList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return int(i);
    }
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    if (!parent_ && !scene_) return;
    auto& list = ownerList();
    int from = GetSiblingIndex();
    // The index is the final position, counted after removal: moving A to 2 in A B C D leaves B C
    // D, then inserting at 2 gives B C A D. Out-of-range values are clamped to the ends.
    int to = std::clamp(index, 0, int(list.size()) - 1);
    if (from == to) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

// Moves ownership to the caller and keeps the order of the remaining siblings. parent_ and scene_
// still hold their old values afterwards; SetParent rewrites them.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    auto& list = ownerList();
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    return self;
}

// The refusals come before the first change, so a false result leaves the tree as it was.
bool SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_) return true;
    if (destroying_ || (parent && parent->destroying_)) {
        Console::Error("\"" + name() +
                       "\" cannot be reparented while it or its new parent is being destroyed");
        return false;
    }
    // IsChildOf counts the object itself, so this also refuses making an object its own parent. A
    // cycle would have objects owning each other.
    if (parent && parent->IsChildOf(this)) {
        Console::Error("Cannot parent \"" + name() + "\" under its own descendant \"" +
                       parent->name() + "\"");
        return false;
    }
    if (!parent_ && !scene_) {
        Console::Error("\"" + name() + "\" is a detached root; place it in a scene first");
        return false;
    }
    Scene* target = parent ? parent->scene_ : scene_;
    if (!target) {
        Console::Error("Cannot parent \"" + name() + "\" under the detached object \"" +
                       parent->name() + "\"");
        return false;
    }
    // World values depend on the ancestors, so they are read while the old parent is still in
    // place.
    Vector3 worldPos = node_->position();
    Quaternion worldRot = node_->rotation();
    Vector3 worldScale = node_->lossyScale();

    // Must come before parent_ changes, because ownerList uses it to choose the list to search.
    auto self = DetachFromOwner();
    node_->NoteMoved();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
    } else {
        target->roots_.push_back(std::move(self));
    }
    SetSceneInTree(target);

    if (keepWorld) {
        node_->SetPosition(worldPos);
        node_->SetRotation(worldRot);
        Vector3 parentScale = parent ? parent->node_->lossyScale() : Vector3(1, 1, 1);
        // Local scale is world scale over parent scale, per axis: world 6 under parent 2 gives
        // local 3. For a parent scale of 0 the world value is kept, avoiding a division by zero.
        auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
        node_->SetLocalScale(Vector3(divide(worldScale.x, parentScale.x),
                                     divide(worldScale.y, parentScale.y),
                                     divide(worldScale.z, parentScale.z)));
    }
    RefreshActivation();
    return true;
}

// An empty path returns this object, and empty parts are skipped, so "a//b" equals "a/b". The
// first child with a matching name is taken without backtracking: if two children are named "a"
// and just the second has "b", "a/b" gives null.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const SceneObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name() == part) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

// ---- components ----

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    // A second node would not be the one in node_ and the front slot.
    if (dynamic_cast<Node*>(component.get())) {
        Console::Error("A node cannot be added as a component; use UseNode");
        return nullptr;
    }
    component->sceneObject_ = this;
    component->Object::SetName(name());
    Component* raw = component.get();
    components_.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        Ref<Component> alive(raw);
        RefreshBehaviour(b);
        // OnCreate or OnEnable may have destroyed the new component, in which case the raw pointer
        // must not be returned.
        if (!alive) return nullptr;
    }
    return raw;
}

// ---- busy marks ----

SceneObject::BusyScope::BusyScope(SceneObject* o) : life_(o ? o->life() : nullptr) {
    if (o) ++o->busy_;
}

SceneObject::BusyScope::~BusyScope() {
    // The object may be gone by now. Its destructor clears the pointer in the shared life record,
    // which this scope keeps alive, so the count is touched only if the object still exists.
    if (life_ && life_->object) --static_cast<SceneObject*>(life_->object)->busy_;
}

// A callback running on a descendant counts too, since freeing this object would free that
// descendant.
bool SceneObject::busyInTree() const {
    bool busy = false;
    const_cast<SceneObject*>(this)->ForEachInTree(
        [&busy](SceneObject* o) { busy = busy || o->busy_ > 0; });
    return busy;
}

// ---- destruction ----

void SceneObject::MarkDestroyRequested() {
    destroyRequested_ = true;
}

void SceneObject::RunDestroyCallbacks() {
    // Set across the subtree before any callback, so that RefreshActivation cannot switch an
    // object back on and SetParent refuses to move one.
    ForEachInTree([](SceneObject* o) { o->destroying_ = true; });
    // Disable the whole subtree first, then destroy it.
    std::vector<Ref<SceneObject>> tree;
    ForEachInTree([&tree](SceneObject* o) { tree.emplace_back(o); });
    for (auto& o : tree) {
        if (!o) continue;
        for (auto& ref : ComponentRefs(o->components_)) {
            auto* b = dynamic_cast<Behaviour*>(ref.get());
            if (!b || !b->enabledActive_) continue;
            b->enabledActive_ = false;
            if (Player* p = Player::Current()) p->Unregister(b);
            CallGuarded(o.get(), b, "OnDisable", [b] { b->OnDisable(); });
        }
        // Cleared after this object's OnDisable calls, which therefore still see it as active.
        if (o) o->activeInHierarchy_ = false;
    }
    for (auto& o : tree) {
        if (!o) continue;
        for (auto& ref : ComponentRefs(o->components_)) {
            auto* b = dynamic_cast<Behaviour*>(ref.get());
            if (!b) continue;
            b->StopAllTasks();
            // OnDestroy pairs with OnCreate: a behaviour that was never created is skipped, and
            // destroyed_ keeps a nested call from running it twice.
            if (!b->created_ || b->destroyed_) continue;
            b->destroyed_ = true;
            CallGuarded(o.get(), b, "OnDestroy", [b] { b->OnDestroy(); });
        }
    }
}

void SceneObject::DestroyNow() {
    Ref<SceneObject> self(this);
    RunDestroyCallbacks();
    // A callback may already have freed this object, so members are off limits until the handle
    // has been checked.
    if (!self) return;
    if (!parent_ && !scene_) return;  // a detached root is freed by its owner
    auto owned = DetachFromOwner();
    owned.reset();
}

void SceneObject::DestroyComponentCallbacks(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    if (b->enabledActive_) {
        b->enabledActive_ = false;
        if (Player* p = Player::Current()) p->Unregister(b);
        CallGuarded(this, b, "OnDisable", [b] { b->OnDisable(); });
    }
    b->StopAllTasks();
    if (b->created_ && !b->destroyed_) {
        b->destroyed_ = true;
        CallGuarded(this, b, "OnDestroy", [b] { b->OnDestroy(); });
    }
}

bool SceneObject::DestroyComponentNow(Component* c) {
    Ref<Component> alive(c);
    // Set before the callbacks, so GetComponent already skips this component while they run.
    c->destroyRequested_ = true;
    DestroyComponentCallbacks(c);
    if (!alive) return true;
    // Looked up after the callbacks, which may have added or removed components and shifted
    // positions.
    auto it =
        std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
    if (it != components_.end()) components_.erase(it);
    return true;
}

}  // namespace engine
