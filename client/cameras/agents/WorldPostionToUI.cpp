/*
 * Moves a UI node so that it stays over a scene node or a bone. The Play calls that take a target
 * end in Follow, which stores it and places once at once; OnLateUpdate repeats the placement while
 * _isPlay is set. Place turns the world point into a screen point with the main camera, then into
 * the parent rectangle's coordinates with _camera.
 */
#include "client/cameras/agents/WorldPostionToUI.h"

#include "client/ui/UIManager.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/RectUtility.h"

namespace client {

void WorldPostionToUI::OnCreate() {
    if (!_camera && UIManager::instance) _camera = UIManager::instance->GetUICamera();
}

void WorldPostionToUI::OnLateUpdate() {
    if (_isPlay) Place();
}

void WorldPostionToUI::Play(engine::SceneObject* go, const engine::Vector2& offset) {
    Play(go ? go->node() : nullptr, offset);
}

void WorldPostionToUI::Play(engine::Node* trans, const engine::Vector2& offset) {
    _usingBone = false;
    Follow(trans, offset);
}

void WorldPostionToUI::Play(engine::Bone* bone, engine::Node* trans,
                            const engine::Vector2& offset) {
    _targetBone = bone;
    boneName_ = bone ? bone->name() : std::string();
    _usingBone = true;
    Follow(trans, offset);
}

void WorldPostionToUI::Follow(engine::Node* trans, const engine::Vector2& offset) {
    _targetTrans = trans;
    _skele = trans ? trans->GetComponentInChildren<engine::SkeletonAnimation>(true) : nullptr;
    // The mirror sign is taken once per Follow and multiplies the bone's worldX: with x scale -1,
    // a bone at worldX 2 gives an offset of -2.
    _dirSize = _skele && _skele->node()->localScale().x < 0 ? -1 : 1;
    _offset = offset;
    _isPlay = true;
    Place();
}

void WorldPostionToUI::Place() {
    engine::Node* target = _targetTrans.get();
    if (!target) return;
    const engine::Vector3 origin = target->position();
    engine::Vector3 point = origin;
    if (!_skele || _usingBone) {
        // While the skeleton is inactive or the name finds no bone, _lastPos is left alone, so the
        // element holds the last known offset.
        if (_skele && _skele->sceneObject()->activeInHierarchy()) {
            _targetBone = boneName_.empty() ? nullptr : _skele->FindBone(boneName_);
            if (_targetBone) {
                _lastPos = {_targetBone->worldX * float(_dirSize), _targetBone->worldY, 0};
            }
        }
        point = origin + target->rotation() * engine::Vector3{_lastPos.x, _lastPos.y, 0};
    }
    engine::Camera* main = engine::Camera::main();
    if (!main) return;
    const engine::Vector3 screen = main->WorldToScreenPoint(point);
    auto* parent = node()->parent() ? dynamic_cast<engine::RectNode*>(node()->parent()) : nullptr;
    // Without a RectNode parent there is no rectangle to convert into, and the node keeps its
    // position.
    if (!parent) return;
    const auto local = engine::RectUtility::ScreenPointToLocalPointInRectangle(
        *parent, {screen.x, screen.y}, _camera.get());
    if (!local) return;
    node()->SetLocalPosition({local->x + _offset.x, local->y + _offset.y, 0});
}

}  // namespace client
