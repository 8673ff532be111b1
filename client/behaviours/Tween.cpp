/*
 * Runs one engine tween at a time through _Tweener for the derived components. Play has Begin
 * create the tween, then Configure adds ease, callback, loops and delay to that handle, so Begin
 * must come first.
 */
#include "client/behaviours/Tween.h"

#include "client/scripting/LuaLookup.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"

namespace client {

void Tween::Play(bool forward) {
    _Tweener = Begin(forward);
    Configure(forward);
}

void Tween::Configure(bool forward) {
    _Forward = forward;
    // The callback may outlive the component, so it holds a Ref and tests it before use.
    const engine::Ref<Tween> self(this);
    _Tweener.SetEase(engine::EaseFunctions::FromCode(ease))
        .OnComplete([self, forward] {
            // A script that raises is logged; the tween ends all the same.
            if (self) LuaLookup::CallLogged(self->onComplete, self->sceneObject(), forward ? 0 : 1);
        })
        .SetLoops(loop, loopType)
        .SetDelay(delay);
}

void Tween::Stop() {
    _Tweener.Pause();
}

void Tween::Kill() {
    _Tweener.Kill();
}

void Tween::ToInit() {
    Kill();
}

bool Tween::IsPlaying() const {
    return _Tweener.IsActive() && _Tweener.IsPlaying();
}

void Tween::PlayYoYo() {
    if (!sceneObject()->activeInHierarchy()) return;
    _yoyoTask.Stop();
    _yoyoTask = StartTask(YoYo());
}

engine::Task Tween::YoYo() {
    Play(true);
    // A copy keeps the wait on the first tween even if _Tweener is replaced.
    const engine::TweenHandle there = _Tweener;
    co_await engine::Until([there] { return !there.IsActive(); });
    Play(false);
}

void Tween::OnEnable() {
    if (playOnEnable) Play(true);
}

void Tween::OnDisable() {
    _Tweener.Pause();
}

void Tween::OnDestroy() {
    // Dropping both ends keeps a late completion from reaching the script.
    onComplete = {};
    _Tweener.OnComplete(nullptr);
}

}  // namespace client
