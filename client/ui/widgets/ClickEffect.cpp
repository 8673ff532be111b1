/*
 * Shows a short effect at each new touch while isShow is set, and reuses the objects afterwards.
 * OnUpdate turns the touch into a point local to the UI root, Show places an effect there, and
 * Recycle takes it back into _cacheStack once life has passed. _spawnList holds the effects now
 * showing with their proper places, so the blur callbacks can move them out of sight during a
 * capture and back again.
 */
#include "client/ui/widgets/ClickEffect.h"

#include "client/cameras/CameraVague.h"
#include "client/resources/ResModuleUtility.h"
#include "client/ui/UIManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/RectUtility.h"

namespace client {

namespace {
constexpr engine::Vector3 kOutOfSight{100000, 100000, 0};
}

void ClickEffect::OnStart() {
    engine::Scene* scene = sceneObject()->scene();
    engine::SceneObject* root = scene ? scene->FindObject("PoolCacheRoot") : nullptr;
    // The pool's parent is made on demand where the start scene has none.
    _cacheRoot = root ? root : engine::SceneObject::Create("PoolCacheRoot");
    CameraVague* blur = UIManager::instance ? UIManager::instance->_blurScript.get() : nullptr;
    if (!blur) return;
    // Both subscriptions are kept as members, because their callbacks capture this and OnDestroy
    // has to cancel them.
    _startBlur = blur->onStartBlur.Subscribe([this] { OnStartBlur(); });
    _endBlur = blur->onEndBlur.Subscribe([this] { OnEndBlur(); });
}

void ClickEffect::OnDestroy() {
    _startBlur.Cancel();
    _endBlur.Cancel();
}

void ClickEffect::OnUpdate() {
    if (!isShow || !UIManager::instance) return;
    auto* uiRoot = dynamic_cast<engine::RectNode*>(UIManager::instance->GetUIRoot());
    if (!uiRoot) return;
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.phase != engine::TouchPhase::Began) continue;
        auto local = engine::RectUtility::ScreenPointToLocalPointInRectangle(
            *uiRoot, touch.position, UIManager::instance->GetUICamera());
        if (local) Show({local->x, local->y, 0});
    }
}

engine::SceneObject* ClickEffect::TakeEffect() {
    // A pooled object may have been destroyed meanwhile, leaving an empty Ref; such entries are
    // dropped until a live one turns up, and only an exhausted pool loads the prefab.
    while (!_cacheStack.empty()) {
        engine::Ref<engine::SceneObject> pooled = _cacheStack.back();
        _cacheStack.pop_back();
        if (pooled) return pooled.get();
    }
    return dynamic_cast<engine::SceneObject*>(
        ResModuleUtility::LoadPrefabWithRMU(kEffectName, true, false));
}

void ClickEffect::Show(const engine::Vector3& p) {
    engine::Node* top = UIManager::instance ? UIManager::instance->GetLayer(UILayer::TOP) : nullptr;
    if (!top) return;
    engine::SceneObject* effect = TakeEffect();
    if (!effect) return;
    effect->SetActive(true);
    // The list gets the real place even during a capture, since OnEndBlur moves the effect there.
    _spawnList.push_back({engine::Ref<engine::SceneObject>(effect), p});
    effect->node()->SetParent(top, false);
    effect->node()->SetLocalScale({1, 1, 1});
    // A touch during a capture shows only once the capture is done.
    effect->node()->SetLocalPosition(_capturing ? kOutOfSight : p);
    StartTask(Recycle(engine::Ref<engine::SceneObject>(effect)));
}

engine::Task ClickEffect::Recycle(engine::Ref<engine::SceneObject> effect) {
    co_await engine::RealSeconds(life);
    // The entry leaves the list first, so a blur that starts or ends later does not move an effect
    // lying in the pool.
    std::erase_if(_spawnList, [&effect](const Spawned& s) { return s.effect == effect; });
    if (!effect) co_return;
    if (_cacheRoot) effect->node()->SetParent(_cacheRoot->node(), true);
    effect->SetActive(false);
    _cacheStack.push_back(effect);
}

void ClickEffect::OnStartBlur() {
    _capturing = true;
    for (const Spawned& s : _spawnList) {
        if (s.effect) s.effect->node()->SetLocalPosition(kOutOfSight);
    }
}

void ClickEffect::OnEndBlur() {
    _capturing = false;
    for (const Spawned& s : _spawnList) {
        if (s.effect) s.effect->node()->SetLocalPosition(s.position);
    }
}

}  // namespace client
