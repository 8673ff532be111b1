#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"

namespace client {

// Pans and pinches a perspective camera over a 3D ground (colliders on the
// "Draggable" layer). The camera keeps its orientation and looks at a ground
// point `distance` along its forward axis, kept inside `mapLimit`.
class Camera3DCtrl : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "Camera3DCtrl"; }

    float distance = 10;
    bool moveValid = true;
    float zoomInLimit = 6;
    float zoomOutLimit = 16;
    engine::Vector4 _mapLimit{-50, 50, -50,
                              50};  // min x, max x, min z, max z of the looked-at point
    engine::Vector4 _camLimit;      // the same for the camera itself
    float zoomSpeed = 0.05f;
    engine::Ref<engine::Camera> _Camera;
    engine::Vector3 _OldPosition1, _OldPosition2;
    bool _Moved = false;
    int _dragLayer = 0;
    bool _inputValid = false;
    bool _zoom = false;  // a pinch since the last single touch began: no panning

    const engine::Vector4& mapLimit() const { return _mapLimit; }
    void SetMapLimit(const engine::Vector4& limit);
    engine::Camera* camera() const { return _Camera.get(); }

    virtual void LookAtPos(const engine::Vector3& pos);
    virtual void Zoom(float length, const engine::Vector3& focus);
    virtual void Move(const engine::Vector3& delta);
    virtual void CaculateViewBounds();
    void Shake(float strength, float rate, float time);

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    virtual void UpdateTouch();
    virtual bool GetHit(const engine::Vector3& screenPoint, engine::RaycastHit& hit) const;
    virtual void OnTouch(const engine::Vector3& /*screenPos*/) {}
    virtual void OnTouchRelease(const engine::Vector3& /*screenPos*/) {}

    // Whether a new distance may be taken, and the clamped new distance.
    bool ZoomAllowed() const;
    float ClampedDistance(float length) const;
    engine::Vector3 forward() const;
};

// After the player panned, the next centring glides there instead of jumping.
class CameraMazeCtrl : public Camera3DCtrl {
  public:
    std::string_view TypeName() const override { return "CameraMazeCtrl"; }

    float tweenDuraPerM = 0.01f;  // glide seconds per world unit
    bool _isDrag = false;
    engine::Vector3 _targetPos;
    engine::TaskHandle _posCor;

    void LookAtPos(const engine::Vector3& pos) override;
    void Zoom(float length, const engine::Vector3& focus) override;

  protected:
    void OnTouchRelease(const engine::Vector3& screenPos) override;

  private:
    engine::Task Glide();
};

}  // namespace client
