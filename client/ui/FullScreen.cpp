/*
 * Sizes or scales UI elements to cover or fit the canvas. FullScreen finds the root canvas once,
 * then compares its size each update and runs Fit only when it has changed. Editing a field
 * therefore shows no effect until the next resize, whereas SetSize fits at once. BgFull works
 * once, at start, from the screen size.
 */
#include "client/ui/FullScreen.h"

#include <algorithm>
#include <cmath>

#include "client/base/Debugger.h"
#include "client/ui/UIManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace client {

void FullScreen::TakeRoot() {
    if (_rootTrans) return;
    // The manager's canvas is preferred; without one, the canvas holding this element serves.
    engine::Canvas* canvas = UIManager::instance ? UIManager::instance->GetCanvas() : nullptr;
    if (!canvas) canvas = engine::FindCanvasFor(sceneObject());
    if (canvas) _rootTrans = canvas->rootCanvas()->rectNode();
}

void FullScreen::OnEnable() {
    TakeRoot();
    Refit();
}

void FullScreen::OnStart() {
    TakeRoot();
    Refit();
}

void FullScreen::OnUpdate() {
    Refit();
}

void FullScreen::SetSize(int width, int height) {
    _showWidth = width;
    _showHeight = height;
    Fit();
}

void FullScreen::Refit() {
    if (!_rootTrans) return;
    const engine::Vector2 size = _rootTrans->size();
    if (size == _currScreenSize) return;
    _currScreenSize = size;
    Fit();
}

void FullScreen::Fit() {
    auto* rect = sceneObject()->nodeAs<engine::RectNode>();
    if (!rect || !_rootTrans) return;
    const engine::Vector2 s = _rootTrans->size();
    const engine::Vector2 r = _manualSet
                                  ? engine::Vector2{float(_manualWidth), float(_manualHeight)}
                                  : engine::Vector2{float(_showWidth), float(_showHeight)};
    if (r.x == 0 || r.y == 0) {
        if (!warned_) {
            Debugger::LogWarning("<FullScreen> 参考尺寸为0，不做适配：" + sceneObject()->name());
        }
        // Set once and never reset, so a zero size logs one warning per component, not one per
        // fit.
        warned_ = true;
        return;
    }
    const float fx = s.x / r.x, fy = s.y / r.y;
    switch (_method) {
        case AdaptationMethod::SizeDelta:
        case AdaptationMethod::InSizeDelta: {
            if (!_keepAspect) {
                rect->SetSizeDelta(s);
                return;
            }
            // Canvas 1920x1200 with design 1600x900 gives ratios 1.2 and 1.333. SizeDelta takes
            // the larger, 2133x1200, and covers; InSizeDelta takes the smaller, 1920x1080, and
            // fits inside.
            const float f =
                _method == AdaptationMethod::SizeDelta ? std::max(fx, fy) : std::min(fx, fy);
            rect->SetSizeDelta({float(_showWidth) * f + float(_offsetWidth),
                                float(_showHeight) * f + float(_offsetHeight)});
            return;
        }
        case AdaptationMethod::Scale: {
            const float f = std::max(fx, fy);
            rect->SetLocalScale(_keepAspect ? engine::Vector3{f, f, f}
                                            : engine::Vector3{fx, fy, 1});
            return;
        }
    }
}

void BgFull::OnStart() {
    if (designWidth == 0 || designHeight == 0) {
        Debugger::LogWarning("<BgFull> 设计尺寸为0，不做适配：" + sceneObject()->name());
        return;
    }
    const double a = double(engine::Screen::width()) / designWidth;
    const double b = double(engine::Screen::height()) / designHeight;
    if (std::abs(a - b) < 1e-7) return;
    // On a 1600x720 screen with a 1280x720 design, a is 1.25 and b is 1, so the scale is 1.25.
    const float scale = float(a > b ? a / b : b / a);
    sceneObject()->node()->SetLocalScale({scale, scale, scale});
}

}  // namespace client
