/*
 * Scales a camera's authored view by a factor taken from the screen's aspect. OnCreate stores the
 * authored size once, and Adjust, run every frame, multiplies that stored size rather than the
 * current one, so factors never build up. The last effective resolution is kept to skip unchanged
 * frames.
 */
#include "client/cameras/CameraAdjust.h"

#include <cmath>
#include <numbers>

#include "client/base/AppConst.h"
#include "client/base/Debugger.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"

namespace client {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180;
constexpr float kViewDistance = 10;

}  // namespace

void CameraAdjust::OnCreate() {
    _camera = GetComponent<engine::Camera>();
    if (_camera) {
        // Both projections reduce to a half-height, so one factor serves either; a 60 degree field
        // of view gives about 5.77.
        _size = _camera->orthographic()
                    ? _camera->orthographicSize()
                    : std::tan(_camera->fieldOfView() * 0.5f * kDegToRad) * kViewDistance;
    }
    Adjust();
}

// For a 1280x720 design on 960x720, rx is 0.75 and ry is 1: Width gives 1.33, which keeps the
// horizontal extent, and Height gives its square, 1.78. FullScale never exceeds 1, or never drops
// below 1 when inverse.
float CameraAdjust::Factor(float width, float height) const {
    const float rx = width / float(designWidth);
    const float ry = height / float(designHeight);
    if (engine::Mathf::Approximately(rx, ry)) return 1;
    switch (mode) {
        case CamScaleMode::Width:
            return inverse ? rx / ry : ry / rx;
        case CamScaleMode::FullScale:
            if (inverse) return rx <= ry ? ry / rx : 1;
            return rx <= ry ? 1 : ry / rx;
        case CamScaleMode::Height: {
            const float f = inverse ? rx / ry : ry / rx;
            return f * f;
        }
    }
    return 1;
}

void CameraAdjust::Adjust() {
    if (!_camera) return;
    if (designWidth <= 0 || designHeight <= 0) {
        if (_currResolution != engine::Vector2{-1, -1}) {
            Debugger::LogError("<CameraAdjust> design size must be positive");
            _currResolution = {-1, -1};  // logged once until the size is fixed
        }
        return;
    }
    const float screenW = float(engine::Screen::width());
    const float screenH = float(engine::Screen::height());
    // Avoids dividing by zero below, and tries again next frame.
    if (screenH <= 0) return;
    // At 16:9 the middle term is 1, so an offset of 30 takes 60 off the safe width.
    const float width =
        engine::Screen::safeArea().width +
        (screenW * 9 / screenH) * 0.0625f * (-2.0f * float(AppConst::viewOffstPixel));
    const engine::Vector2 resolution{width, screenH};
    if (resolution == _currResolution) return;
    _currResolution = resolution;
    const float rx = width / float(designWidth);
    const float ry = screenH / float(designHeight);
    // At the design aspect the authored view stays as it is.
    if (engine::Mathf::Approximately(rx, ry)) return;
    const float f = Factor(width, screenH);
    if (_camera->orthographic()) {
        _camera->SetOrthographicSize(f * _size);
    } else {
        _camera->SetFieldOfView(2 * std::atan(f * _size / kViewDistance) / kDegToRad);
    }
}

}  // namespace client
