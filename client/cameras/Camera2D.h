#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"

namespace engine {
class Collider;
class EventSystem;
class Node;
struct Touch;
}  // namespace engine

namespace client {

// Pans, pinches and taps a 2D scene seen through the orthographic camera of
// its object, keeps the view inside the map and moves it by timed requests.
// It reports what happens through the hooks, which do nothing here.
class Camera2D : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "Camera2D"; }

    engine::Ref<engine::Camera> subCamera;
    float moveDecay = 0.075f;  // share of the momentum removed per frame; 0: no panning
    float zoomInLimit = 4;
    float zoomOutLimit = 10;
    float zoomSpeed = 0.02f;
    float zoomRestrict = 0.6f;
    float zoomOffsetSpeed = 0.1f;  // for the scripts only
    engine::Vector2 mapSize;       // pixels at 100 per world unit, centred on the origin
    engine::Vector4 mapExpand;     // world units beyond top (x), right (y), bottom (z), left (w)

    engine::Vector2 _OldPosition1, _OldPosition2;  // (0,0): unset
    engine::Ref<engine::Camera> _Camera;
    engine::Vector2 _TargetPos;  // pinch focus; (0,0): unset
    engine::Vector2 _Momentum;   // world units per frame
    bool _Moved = false;
    int _DragState = 0;  // 0 none, 1 pressed a draggable object, 2 dragging it
    bool _Lock = false;
    float _TweenSize = 0;
    engine::Vector3 _TweenPosition;
    float _TweenDuration = 1;
    engine::TaskHandle _TweenPosTask, _TweenSizeTask;
    engine::Vector2 _initPos;
    float _initOrthographicSize = 0;

    engine::Camera* camera() const { return _Camera.get(); }

    virtual void Zoom(float length, const engine::Vector3& focus);
    virtual void ZoomMove(float length, const engine::Vector3& focus,
                          const engine::Vector3& direction);
    virtual void Move(float offsetX, float offsetY);

    void MoveTo(const engine::Vector3& position);
    void TweenPosTo(const engine::Vector3& pos, float duration);
    void TweenPosBy(const engine::Vector3& offset, float duration);
    void TweenPosToInBound(const engine::Vector3& pos, float duration);
    float TweenPosToInBoundAtSpeed(const engine::Vector3& pos, float speed);
    void TweenSizeTo(float size, float duration);
    void TweenSizeBack();
    void TweenAllBack();
    void TweenStop();
    void Shake(float strength, float rate, float time);
    void Reset();
    void RefreshSubCamera();
    bool IsTouchUI() const;

    float viewSize() const;
    void SetViewSize(float size);

  protected:
    // How a derived controller's per-frame handling differs from this one's.
    struct InputStyle {
        bool switchesEventSystem = true;
        bool moveEndOnRelease = true;  // false: a release only raises OnTouchRelease when not moved
        bool lockTestAtTouch = false;  // the UI lock looks under touch 0, not the pointer
        bool refreshAfterSpringBack = true;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    virtual engine::Task TweenPos(engine::Vector3 pos, float duration);
    virtual engine::Task TweenPosInBound(engine::Vector3 pos, float duration);
    virtual engine::Task TweenSize(float size, float duration);

    virtual void OnTween() {}
    virtual void OnTouch(const engine::Vector3& /*screenPos*/) {}
    virtual void OnTouchRelease(const engine::Vector3& /*screenPos*/) {}
    virtual void OnMoveStart() {}
    virtual void OnMove(const engine::Vector2& /*momentum*/) {}
    virtual void OnMoveEnd() {}
    virtual void OnDragStart(const engine::Vector3& /*worldPos*/) {}
    virtual void OnDrag(const engine::Vector3& /*worldPos*/) {}
    virtual void OnDragEnd() {}
    virtual void OnClick(engine::Node* /*node*/) {}
    virtual void OnPress(engine::Node* /*node*/) {}

    // The collider a tap at the screen point lands on.
    virtual engine::Collider* TapHit(const engine::Vector2& screenPoint) const;

    engine::Vector3 WorldPoint(const engine::Vector2& screenPoint) const;
    engine::Collider* HitAt(const engine::Vector2& screenPoint) const;
    static engine::Vector3 PointerPosition();
    void SwitchEventSystem(bool on) const;

    InputStyle _style;

  private:
    void SpringBack();
    bool LockOnUI();
    void OneTouch(const engine::Touch& touch);
    void TwoTouches(const engine::Touch& t0, const engine::Touch& t1);
    void ApplyMomentum();
    bool IsUIAt(const engine::Vector2& screenPoint) const;
    void StartPosTween(engine::Task task);
};

// The UI's own 2D camera: the controller with no overrides.
class UICamera2D : public Camera2D {
  public:
    std::string_view TypeName() const override { return "UICamera2D"; }
};

}  // namespace client
