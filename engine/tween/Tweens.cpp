/*
 * Builds tweens for nodes, materials, way-point paths and delayed calls, and hands each to a
 * manager, which advances it. Most shortcuts only pick a getter and setter pair for Of, which
 * guards both with a Ref and makes the object the tween's target. Paths build a PathTweener
 * themselves and go through Start, while a sequence is added directly because it returns its own
 * handle type.
 */
#include "engine/tween/Tweens.h"

#include "engine/assets/Material.h"
#include "engine/math/Quaternion.h"

namespace engine {

TweenHandle Tweens::Start(TweenManager& manager, std::shared_ptr<Tween> tween) {
    // The handle is made first because the move below leaves the pointer empty.
    TweenHandle handle(tween);
    manager.Add(std::move(tween));
    return handle;
}

TweenHandle Tweens::Path(Getter<Vector3> getter, Setter<Vector3> setter,
                         std::vector<Vector3> wayPoints, float duration, PathType type,
                         int resolution, TweenManager& manager) {
    return Start(manager,
                 std::make_shared<PathTweener>(std::move(getter), std::move(setter),
                                               std::move(wayPoints), duration, type, resolution));
}

SequenceHandle Tweens::Sequence(TweenManager& manager) {
    // The qualified name is needed because plain Sequence means this member function here.
    auto sequence = std::make_shared<engine::Sequence>();
    SequenceHandle handle(sequence);
    manager.Add(std::move(sequence));
    return handle;
}

TweenHandle Tweens::DelayedCall(float delay, Tween::Callback fn, TweenManager& manager) {
    // A zero-length tween whose value goes nowhere: the delay does the waiting and completion
    // calls fn. No target is set, so no object's destruction ends it, and whatever fn captures
    // must stay valid until then.
    return To<float>([] { return 0.0f; }, [](const float&) {}, 0.0f, 0.0f, manager)
        .SetDelay(delay)
        .OnComplete(std::move(fn));
}

TweenHandle Tweens::MoveLocal(Node& node, const Vector3& end, float duration,
                              TweenManager& manager) {
    return Of(node, &Node::localPosition, &Node::SetLocalPosition, end, duration, manager);
}

TweenHandle Tweens::Move(Node& node, const Vector3& worldEnd, float duration,
                         TweenManager& manager) {
    return Of(node, &Node::position, &Node::SetPosition, worldEnd, duration, manager);
}

TweenHandle Tweens::Scale(Node& node, const Vector3& end, float duration, TweenManager& manager) {
    return Of(node, &Node::localScale, &Node::SetLocalScale, end, duration, manager);
}

TweenHandle Tweens::RotateLocal(Node& node, const Vector3& endDegrees, float duration,
                                TweenManager& manager) {
    return Of(node, &Node::localEulerAngles, &Node::SetLocalEulerAngles, endDegrees, duration,
              manager);
}

TweenHandle Tweens::RotateByLocal(Node& node, const Vector3& degrees, float duration,
                                  TweenManager& manager) {
    // The tweened value is the angle added so far; the start rotation is
    // taken when the tween reads its start value.
    auto start = std::make_shared<Quaternion>();
    // Returning zero makes the end value the full turn, relative or not. This getter must run
    // before the setter, which builds on the rotation stored here.
    auto added = [start](Node& n) {
        *start = n.localRotation();
        return Vector3::zero;
    };
    auto turn = [start](Node& n, const Vector3& angles) {
        // Every step starts again from the stored rotation, so nothing accumulates. With degrees
        // (0, 90, 0), an eased 0.5 gives start * Euler(0, 45, 0).
        n.SetLocalRotation(*start * Quaternion::Euler(angles));
    };
    return Of(node, added, turn, degrees, duration, manager);
}

TweenHandle Tweens::PathLocal(Node& node, std::vector<Vector3> wayPoints, float duration,
                              PathType type, int resolution, TweenManager& manager) {
    // Options not named here keep their PathOptions defaults.
    return PathLocal(node, std::move(wayPoints), duration,
                     PathOptions{.type = type, .resolution = resolution}, manager);
}

TweenHandle Tweens::PathLocal(Node& node, std::vector<Vector3> wayPoints, float duration,
                              const PathOptions& options, TweenManager& manager) {
    // The tween can outlive the node, so each lambda checks this reference rather than holding a
    // bare pointer.
    const Ref<Node> ref(&node);
    auto getter = [ref] { return ref ? ref->localPosition() : Vector3::zero; };
    auto setter = [ref](const Vector3& p) {
        if (ref) ref->SetLocalPosition(p);
    };
    auto tween = std::make_shared<PathTweener>(getter, setter, std::move(wayPoints), duration,
                                               options.type, options.resolution);
    // Orientation is set while the pointer still has its PathTweener type; Start takes it over as
    // a plain Tween.
    tween->SetOrientation(options.mode, options.orient, options.forwardAxis,
                          [ref](const Quaternion& q) {
                              if (ref) ref->SetLocalRotation(q);
                          });
    return Start(manager, std::move(tween)).SetTarget(Ref<Object>(&node));
}

TweenHandle Tweens::MaterialColor(Material& material, const Color& end, float duration,
                                  TweenManager& manager) {
    return MaterialColor(material, "_Color", end, duration, manager);
}

TweenHandle Tweens::MaterialColor(Material& material, std::string property, const Color& end,
                                  float duration, TweenManager& manager) {
    // Each lambda keeps its own copy of the property name, since both run long after this call has
    // returned.
    auto get = [property](const Material& m) { return m.GetColor(property); };
    auto set = [property](Material& m, const Color& c) { m.SetColor(property, c); };
    return Of(material, get, set, end, duration, manager);
}

}  // namespace engine
