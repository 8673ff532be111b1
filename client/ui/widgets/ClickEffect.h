#pragma once

#include <string_view>
#include <vector>

#include "engine/base/Subscription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
}

namespace client {

// Shows a short effect wherever a touch begins, on the TOP layer, for
// `life` seconds of real time (so a paused game still takes them back).
// Effects are pooled under "PoolCacheRoot" and moved out of sight while a
// blur capture runs, so they never end up in a blurred backdrop.
class ClickEffect : public engine::Behaviour {
  public:
    static constexpr const char* kEffectName = "UI_FX_pingmudianji01";
    static inline bool isShow = true;
    static inline float life = 1.5f;

    std::string_view TypeName() const override { return "ClickEffect"; }

    // Shows one effect at p, in the UI root's local space.
    void Show(const engine::Vector3& p);
    size_t liveCount() const { return _spawnList.size(); }
    size_t pooledCount() const { return _cacheStack.size(); }

  protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    engine::SceneObject* TakeEffect();
    engine::Task Recycle(engine::Ref<engine::SceneObject> effect);
    void OnStartBlur();
    void OnEndBlur();

    struct Spawned {
        engine::Ref<engine::SceneObject> effect;
        engine::Vector3 position;  // local, under the TOP layer
    };

    engine::Ref<engine::SceneObject> _cacheRoot;
    std::vector<Spawned> _spawnList;
    std::vector<engine::Ref<engine::SceneObject>> _cacheStack;
    bool _capturing = false;
    engine::Subscription _startBlur;
    engine::Subscription _endBlur;
};

}  // namespace client
