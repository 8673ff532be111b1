#pragma once

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// What a camera clears before it draws: colour (to backgroundColor) and
// depth, depth only, or nothing.
enum class CameraClearFlags { SolidColor, Depth, Nothing };
// How transparent objects are ordered; recorded for the renderer to come.
enum class TransparencySortMode { Default = 0, Perspective = 1, Orthographic = 2, CustomAxis = 3 };

// A view of the world: real view and projection matrices, so conversions
// between world, screen and viewport agree with what a renderer would draw.
// Screen points are pixels with the origin at the bottom left; their z is the
// distance in front of the camera along its forward axis.
class Camera : public Behaviour {
  public:
    std::string_view TypeName() const override { return "Camera"; }

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras by depth (ties keep the order they were enabled in).
    static std::vector<Camera*> allCameras();

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool value) { orthographic_ = value; }
    float orthographicSize() const { return orthographicSize_; }  // half the view height
    void SetOrthographicSize(float value) { orthographicSize_ = value; }
    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float value) { near_ = value; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float value) { far_ = value; }
    float depth() const { return depth_; }
    void SetDepth(float value) { depth_ = value; }
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    bool SeesLayer(int layer) const { return (cullingMask_ & (1 << layer)) != 0; }
    // Whether the renderer may draw in high dynamic range for this camera.
    bool allowHDR() const { return allowHDR_; }
    void SetAllowHDR(bool value) { allowHDR_ = value; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    TransparencySortMode transparencySortMode() const { return transparencySortMode_; }
    void SetTransparencySortMode(TransparencySortMode mode) { transparencySortMode_ = mode; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& c) { backgroundColor_ = c; }

    // Normalised viewport on the target (0..1).
    const Rect& rect() const { return viewport_; }
    void SetRect(const Rect& viewport) { viewport_ = viewport; }
    RenderTexture* targetTexture() const { return targetTexture_.get(); }
    void SetTargetTexture(RenderTexture* texture) { targetTexture_ = texture; }
    // The viewport in pixels of the target (the screen unless a texture is set).
    Rect pixelRect() const;
    int pixelWidth() const { return int(pixelRect().width); }
    int pixelHeight() const { return int(pixelRect().height); }

    // Width over height of the viewport unless set explicitly.
    float aspect() const;
    void SetAspect(float aspect) { aspectOverride_ = aspect; }
    void ResetAspect() { aspectOverride_.reset(); }

    // World to eye space; the eye looks down -z, so the z axis is flipped.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m) { projectionOverride_ = m; }
    void ResetProjectionMatrix() { projectionOverride_.reset(); }

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(const Vector2& screen) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    static inline std::vector<Camera*> enabled_;

    bool orthographic_ = false;
    float orthographicSize_ = 5;
    float fieldOfView_ = 60;
    float near_ = 0.3f;
    float far_ = 1000;
    float depth_ = 0;
    int cullingMask_ = -1;
    bool allowHDR_ = true;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    TransparencySortMode transparencySortMode_ = TransparencySortMode::Default;
    Color backgroundColor_{0.19f, 0.3f, 0.47f, 0};
    Rect viewport_{0, 0, 1, 1};
    Ref<RenderTexture> targetTexture_;
    std::optional<float> aspectOverride_;
    std::optional<Matrix4x4> projectionOverride_;
};

}  // namespace engine
