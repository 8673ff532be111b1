#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/tween/PathTweener.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Material;

// The front door: every way to start a tween. Each runs on the given manager
// (the default one unless said) and starts moving at its next update.
struct Tweens {
    template <Tweenable T>
    using Getter = std::type_identity_t<std::function<T()>>;
    template <Tweenable T>
    using Setter = std::type_identity_t<std::function<void(const T&)>>;

    // Any value with a getter and a setter. The value type follows `end`.
    template <Tweenable T>
    static TweenHandle To(Getter<T> getter, Setter<T> setter, const T& end, float duration,
                          TweenManager& manager = TweenManager::Default()) {
        return Start(manager, std::make_shared<Tweener<T>>(std::move(getter), std::move(setter),
                                                           end, duration));
    }

    // A property of an object, which becomes the tween's target: the tween
    // ends silently when the object is destroyed. get(object) and
    // set(object, value) may be member function pointers:
    //   Tweens::Of(image, &Image::fillAmount, &Image::SetFillAmount, 1.0f, 0.5f)
    template <class O, class Get, class Set, Tweenable T>
    requires std::derived_from<O, Object> && std::invocable<Get, O&> &&
        std::invocable<Set, O&, const T&>
    static TweenHandle Of(O& object, Get get, Set set, const T& end, float duration,
                          TweenManager& manager = TweenManager::Default()) {
        const Ref<O> ref(&object);
        auto getter = [ref, get]() -> T {
            O* o = ref.get();
            return o ? T(std::invoke(get, *o)) : T{};
        };
        auto setter = [ref, set](const T& value) {
            if (O* o = ref.get()) std::invoke(set, *o, value);
        };
        return To<T>(std::move(getter), std::move(setter), end, duration, manager)
            .SetTarget(Ref<Object>(&object));
    }

    // A position through way points, starting where the value stands.
    static TweenHandle Path(Getter<Vector3> getter, Setter<Vector3> setter,
                            std::vector<Vector3> wayPoints, float duration,
                            PathType type = PathType::Linear, int resolution = 10,
                            TweenManager& manager = TweenManager::Default());

    static SequenceHandle Sequence(TweenManager& manager = TweenManager::Default());

    // Calls fn once after the delay (scaled time unless SetUpdate(true)).
    static TweenHandle DelayedCall(float delay, Tween::Callback fn,
                                   TweenManager& manager = TweenManager::Default());

    // Scene node shortcuts; the node is the target.
    static TweenHandle MoveLocal(Node& node, const Vector3& end, float duration,
                                 TweenManager& manager = TweenManager::Default());
    static TweenHandle Move(Node& node, const Vector3& worldEnd, float duration,
                            TweenManager& manager = TweenManager::Default());
    static TweenHandle Scale(Node& node, const Vector3& end, float duration,
                             TweenManager& manager = TweenManager::Default());
    // Local Euler angles as plain numbers: 350 to 10 turns back 340 degrees.
    static TweenHandle RotateLocal(Node& node, const Vector3& endDegrees, float duration,
                                   TweenManager& manager = TweenManager::Default());
    // Turns by the Euler angles about the node's own axes, from the rotation
    // it has at the start.
    static TweenHandle RotateByLocal(Node& node, const Vector3& degrees, float duration,
                                     TweenManager& manager = TweenManager::Default());
    // Local position from where the node stands through the way points.
    static TweenHandle PathLocal(Node& node, std::vector<Vector3> wayPoints, float duration,
                                 PathType type = PathType::Linear, int resolution = 10,
                                 TweenManager& manager = TweenManager::Default());
    // The same, with a path mode and the node's local rotation turned along
    // the path when options.orient is ToPath:
    //   Tweens::PathLocal(node, points, 2, {.mode = PathMode::TopDown2D,
    //                                       .orient = OrientType::ToPath});
    static TweenHandle PathLocal(Node& node, std::vector<Vector3> wayPoints, float duration,
                                 const PathOptions& options,
                                 TweenManager& manager = TweenManager::Default());

    // A material's main colour ("_Color") or a named colour; the material is the target.
    static TweenHandle MaterialColor(Material& material, const Color& end, float duration,
                                     TweenManager& manager = TweenManager::Default());
    static TweenHandle MaterialColor(Material& material, std::string property, const Color& end,
                                     float duration,
                                     TweenManager& manager = TweenManager::Default());

  private:
    static TweenHandle Start(TweenManager& manager, std::shared_ptr<Tween> tween);
};

}  // namespace engine
