#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {

// Owns the top-level tweens and advances each once per frame. Tweens added
// during an update (from a callback) first move in the next update; tweens
// killed during an update are dropped at its end.
class TweenManager {
  public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    // The manager scripts and components use. Advanced by TweenSystem, which
    // a current Player installs on the first tween added here.
    static TweenManager& Default();
    // Drops every tween of the default manager without callbacks (tests).
    static void Reset();

    void Add(std::shared_ptr<Tween> tween);
    // scaledDt for ordinary tweens, unscaledDt for those independent of the time scale.
    void Update(float scaledDt, float unscaledDt);

    void KillAll(bool complete = false);
    // Kills the top-level tweens of a target (alive or not); returns how many.
    int Kill(const Ref<Object>& target, bool complete = false);
    int Pause(const Ref<Object>& target);
    int Play(const Ref<Object>& target);
    // Drops every tween without callbacks.
    void Clear();

    // Live top-level tweens.
    int ActiveCount() const;

  private:
    template <class Fn>
    int ForTarget(const Ref<Object>& target, Fn fn);
    void Prune();

    std::vector<std::shared_ptr<Tween>> tweens_;
    int updating_ = 0;
};

}  // namespace engine
