/*
 * Holds the top-level tweens and steps them each frame. Callbacks may add, kill or clear tweens at
 * any point, so Update walks by index and the bulk calls walk a copy of the list. Dead and nested
 * entries stay in tweens_ until Prune, which waits until no Update is running.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Player.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

TweenManager::~TweenManager() {
    Clear();
}

TweenManager& TweenManager::Default() {
    static TweenManager manager;
    return manager;
}

void TweenManager::Reset() {
    Default().Clear();
}

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    if (!tween) return;
    tweens_.push_back(std::move(tween));
    if (this != &Default()) return;
    // Only the default manager asks the Player for the system that advances it.
    if (Player* player = Player::Current()) player->System<TweenSystem>();
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    ++updating_;
    // The fixed count leaves tweens added by callbacks for the next update; the second bound
    // covers a Clear that empties the list midway.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count && i < tweens_.size(); ++i) {
        // A local owner keeps the tween alive if a callback clears the manager.
        const std::shared_ptr<Tween> tween = tweens_[i];
        tween->Advance(tween->IndependentOfTimeScale() ? unscaledDt : scaledDt);
    }
    --updating_;
    // An inner Update leaves the count at 1, so only the outermost one erases and no index shifts
    // under a running loop.
    if (updating_ == 0) Prune();
}

void TweenManager::KillAll(bool complete) {
    const auto snapshot = tweens_;
    for (const auto& tween : snapshot) tween->Kill(complete);
    if (updating_ == 0) Prune();
}

template <class Fn>
int TweenManager::ForTarget(const Ref<Object>& target, Fn fn) {
    if (!target.slot()) return 0;
    int count = 0;
    const auto snapshot = tweens_;
    for (const auto& tween : snapshot) {
        // Comparing slots still matches a destroyed target. The state is read per tween because an
        // earlier callback may have ended this one.
        if (!tween->IsActive() || tween->IsNested() || tween->target().slot() != target.slot()) {
            continue;
        }
        fn(*tween);
        ++count;
    }
    return count;
}

int TweenManager::Kill(const Ref<Object>& target, bool complete) {
    const int count = ForTarget(target, [complete](Tween& t) { t.Kill(complete); });
    if (updating_ == 0) Prune();
    return count;
}

int TweenManager::Pause(const Ref<Object>& target) {
    return ForTarget(target, [](Tween& t) { t.Pause(); });
}

int TweenManager::Play(const Ref<Object>& target) {
    return ForTarget(target, [](Tween& t) { t.Play(); });
}

void TweenManager::Clear() {
    // The list is emptied first, and the snapshot owns the tweens until each has ended.
    const auto snapshot = std::move(tweens_);
    tweens_.clear();
    for (const auto& tween : snapshot) tween->EndSilently();
}

int TweenManager::ActiveCount() const {
    return int(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) {
        return tween->IsActive() && !tween->IsNested();
    }));
}

void TweenManager::Prune() {
    // Nested tweens can be let go because their sequence shares ownership of them.
    std::erase_if(tweens_,
                  [](const auto& tween) { return !tween->IsActive() || tween->IsNested(); });
}

}  // namespace engine
