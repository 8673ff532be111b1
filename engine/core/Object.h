#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Shared between an object and every Ref to it; cleared when the object dies,
// so a handle can tell a live object from freed memory without touching it.
struct ObjectLife {
    class Object* object = nullptr;
};

// Base of everything a script can hold: scene objects, nodes, components, assets.
class Object {
  public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    // Class name as the scripts and the type registry know it.
    virtual std::string_view TypeName() const { return "Object"; }

    const std::shared_ptr<ObjectLife>& life() const { return life_; }

    // Scene objects and components: removed at the end of the frame.
    // Other objects (assets) release themselves through ReleaseObject.
    static void Destroy(Object* object);
    // Removed now, unless the object is inside a running callback of its own
    // subtree; then nothing happens and false is returned.
    static bool DestroyImmediate(Object* object);

  protected:
    // Assets override this to drop themselves from their owner.
    virtual void ReleaseObject() {}

  private:
    std::string name_;
    int instanceId_;
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
