/*
 * Supplies the component, enum and asset types that serialization tests share, and the one
 * function that registers them. The classes only hold data; RegisterTestTypes ties each member to
 * the name used for it in documents, so a member missing there is not saved or copied. Tests call
 * it before they read a document or copy an object.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/describe/CoreModule.h"
#include "engine/platform/Console.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/Module.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine::test {

// Run skips to 5, so its value differs from its position in the list and mixing the two up would
// show.
enum class Gait { Idle = 0, Walk = 1, Run = 5 };

// An asset stand-in: an object that is neither a scene object nor a component.
class TestTexture : public Object {
  public:
    using Object::Object;
    // The same text is used to register the type below, as with the other types here; keep the two
    // in step.
    std::string_view TypeName() const override { return "TestTexture"; }
};

// One field of every kind.
class Mover : public Behaviour {
  public:
    std::string_view TypeName() const override { return "Mover"; }

    bool flag = false;
    int count = 0;
    std::int64_t big = 0;
    float speed = 1.0f;
    double precise = 0.0;
    std::string label;
    Gait gait = Gait::Idle;
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    Quaternion turn;
    Color tint;
    Color32 tint32;
    Rect area;
    std::vector<int> numbers;
    std::vector<Vector3> path;
    std::vector<Gait> gaits;
    Ref<SceneObject> target;
    // Typed as Mover, where links below holds any component, so both exact and base-class
    // references are covered.
    Ref<Mover> partner;
    std::vector<Ref<Component>> links;
    Ref<TestTexture> icon;

    int secret() const { return secret_; }
    void SetSecret(int s) { secret_ = s; }

  private:
    // Reachable only through secret() and SetSecret(), which are registered as a property in place
    // of a member pointer.
    int secret_ = 0;
};

// Inherits Mover's fields through Base<Mover>().
class Runner : public Mover {
  public:
    std::string_view TypeName() const override { return "Runner"; }
    float stamina = 10.0f;
};

class Health : public Component {
  public:
    std::string_view TypeName() const override { return "Health"; }
    int hp = 100;
    // Points back at a Mover, which can hold this component in links, so tests can build reference
    // cycles.
    Ref<Mover> owner;
};

// Registered again by every fixture; registering a name twice replaces it.
inline void RegisterTestTypes() {
    reflect::Install(CoreModule());  // the node of every document
    // Gives each value a name; gait and gaits in Mover are of this type.
    reflect::Enum<Gait>("Gait", {{"Idle", Gait::Idle}, {"Walk", Gait::Walk}, {"Run", Gait::Run}},
                        reflect::Use::Saved);
    TypeRegistry::RegisterAssetType<TestTexture>("TestTexture");
    reflect::Class<Mover, reflect::Use::Saved>("Mover")
        .Field("flag", &Mover::flag)
        .Field("count", &Mover::count)
        .Field("big", &Mover::big)
        .Field("speed", &Mover::speed)
        .Field("precise", &Mover::precise)
        .Field("label", &Mover::label)
        .Field("gait", &Mover::gait)
        .Field("v2", &Mover::v2)
        .Field("v3", &Mover::v3)
        .Field("v4", &Mover::v4)
        .Field("turn", &Mover::turn)
        .Field("tint", &Mover::tint)
        .Field("tint32", &Mover::tint32)
        .Field("area", &Mover::area)
        .Field("numbers", &Mover::numbers)
        .Field("path", &Mover::path)
        .Field("gaits", &Mover::gaits)
        .Field("target", &Mover::target)
        .Field("partner", &Mover::partner)
        .Field("links", &Mover::links)
        .Field("icon", &Mover::icon)
        .Property("secret", &Mover::secret, &Mover::SetSecret);
    // Lists only stamina itself; repeating Mover's fields here is not needed.
    reflect::Class<Runner, reflect::Use::Saved>("Runner").Base<Mover>().Field("stamina",
                                                                              &Runner::stamina);
    reflect::Class<Health, reflect::Use::Saved>("Health")
        .Field("hp", &Health::hp)
        .Field("owner", &Health::owner);
}

}  // namespace engine::test
