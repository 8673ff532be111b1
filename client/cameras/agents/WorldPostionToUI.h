#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace engine {
class Node;
class SceneObject;
class SkeletonAnimation;
struct Bone;
}  // namespace engine

namespace client {

// Keeps its UI element over a scene object or one bone of its skeleton,
// seen through the main camera.
class WorldPostionToUI : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "WorldPostionToUI"; }

    engine::Ref<engine::Camera> _camera;  // the UI camera
    engine::Ref<engine::Node> _targetTrans;
    engine::Bone* _targetBone = nullptr;  // a bone of _skele's pose, found again by name
    bool _isPlay = false;
    engine::Vector2 _offset;  // UI units
    bool _usingBone = false;
    engine::Vector3 _lastPos;  // the last bone offset used
    int _dirSize = 1;          // -1 for a mirrored skeleton
    engine::Ref<engine::SkeletonAnimation> _skele;

    void Play(engine::SceneObject* go, const engine::Vector2& offset);
    void Play(engine::Node* trans, const engine::Vector2& offset);
    void Play(engine::Bone* bone, engine::Node* trans, const engine::Vector2& offset);
    void Play() { _isPlay = true; }
    void Stop() { _isPlay = false; }

    // One placement now.
    void Place();

  protected:
    void OnCreate() override;
    void OnLateUpdate() override;

  private:
    void Follow(engine::Node* trans, const engine::Vector2& offset);

    // A rebuilt pose moves its bones: the bone is looked up by name each time.
    std::string boneName_;
};

}  // namespace client
