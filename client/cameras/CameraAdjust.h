#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"

namespace client {

enum class CamScaleMode { Width = 0, FullScale = 1, Height = 2 };

// Fits the view of its object's camera to the screen's aspect against the
// design resolution, whenever the effective resolution changes.
class CameraAdjust : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "CameraAdjust"; }

    int designWidth = 1280;
    int designHeight = 720;
    CamScaleMode mode = CamScaleMode::Width;
    bool inverse = false;
    float _size = 0;  // the authored view: orthographic size, or the half-height at distance 10
    engine::Ref<engine::Camera> _camera;
    engine::Vector2 _currResolution;

    // The view factor for the given effective width and height.
    float Factor(float width, float height) const;
    void Adjust();

  protected:
    void OnCreate() override;
    void OnUpdate() override { Adjust(); }
};

// Marks a camera whose viewport the content adjusts; no behaviour of its own.
class ViewportAdjust : public engine::Behaviour {
  public:
    ViewportAdjust() { SkipFrameCalls(); }
    std::string_view TypeName() const override { return "ViewportAdjust"; }
};

}  // namespace client
