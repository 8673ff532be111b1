#pragma once

#include <array>
#include <string>

#include "client/cameras/Camera2D.h"
#include "client/ui/UIEventValue.h"
#include "client/ui/UIMod.h"
#include "engine/lua/Lua.h"

namespace client {

// The control id a hit object reports: the first int of its ShareData.
// False (logged) when the object carries none.
bool HitControlId(engine::Node* node, int& controlID);

// A 2D controller that reports drags, taps and presses to a UI module.
class CameraUIAgent : public Camera2D {
  public:
    std::string_view TypeName() const override { return "CameraUIAgent"; }

    engine::Ref<UIMod> uiMod;

  protected:
    void OnDragStart(const engine::Vector3& worldPos) override;
    void OnClick(engine::Node* node) override;
    void OnPress(engine::Node* node) override;
};

// A 2D map rendered into a texture shown on a 3D surface: taps are traced
// through the surface back into the map.
class ArcCamera : public Camera2D {
  public:
    ArcCamera();
    std::string_view TypeName() const override { return "ArcCamera"; }

    engine::Ref<engine::Camera> camera2D;  // renders the map into its target texture
    engine::Ref<engine::Camera> camera3D;  // sees the surface that carries the texture
    engine::Ref<UIMod> uiMod;

  protected:
    void OnMoveStart() override;
    void OnClick(engine::Node* node) override;
    engine::Collider* TapHit(const engine::Vector2& screenPoint) const override;
};

// A 2D controller that reports to the Lua table named by luaName, and tells
// it when the view zooms out past hideSize and back.
class CameraHouseAgent : public Camera2D {
  public:
    std::string_view TypeName() const override { return "CameraHouseAgent"; }

    std::string luaName;
    float hideSize = 0;
    engine::lua::LuaFunction _onEvent;
    engine::lua::LuaFunction _hideFunc;
    UIEventValue::Array _value;
    float _initSize = 0;
    bool isHide = false;

    void ZoomAdjust();
    void Zoom(float length, const engine::Vector3& focus) override;
    void ZoomMove(float length, const engine::Vector3& focus,
                  const engine::Vector3& direction) override;

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDragStart(const engine::Vector3& worldPos) override;
    void OnDrag(const engine::Vector3& worldPos) override;
    void OnDragEnd() override;
    void OnClick(engine::Node* node) override;
    void OnPress(engine::Node* node) override;
    void OnMoveStart() override;
    void OnMoveEnd() override;

  private:
    void Send(int eventID, const UIEventValue& value);
    void SendDrag(int phase);
    void CheckHide();
};

}  // namespace client
