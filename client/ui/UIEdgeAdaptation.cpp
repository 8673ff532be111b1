/*
 * Insets a rectangle by the width of the display cut-out and puts it back when disabled. Creation
 * measures the screen, finds the camera and stores the designed layout; enabling applies the
 * inset, updates repeat it only after the orientation changed, and disabling restores the stored
 * values. The camera and the scale factor are static, so all instances share them. Adjust does the
 * placing and takes the amount from InsetPoint.
 */
#include "client/ui/UIEdgeAdaptation.h"

#include "client/base/AppConst.h"
#include "client/base/Debugger.h"
#include "client/ui/UIManager.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/RectUtility.h"

namespace client {

namespace {

constexpr float kDesignWidth = 1600;
constexpr float kDesignHeight = 900;

// Fallback while no UIManager exists. An object named UICamera without a Camera component does not
// end the search; the persistent scene is still tried.
engine::Camera* SceneUICamera() {
    engine::Player* player = engine::Player::Current();
    if (!player) return nullptr;
    for (engine::Scene* scene :
         {&player->scenes().activeScene(), &player->scenes().persistentScene()}) {
        if (engine::SceneObject* object = scene->FindObject("UICamera")) {
            if (auto* camera = object->GetComponent<engine::Camera>()) return camera;
        }
    }
    return nullptr;
}

}  // namespace

engine::RectNode* UIEdgeAdaptation::rect() const {
    return sceneObject()->nodeAs<engine::RectNode>();
}

void UIEdgeAdaptation::OnCreate() {
    const float width = float(engine::Screen::width()), height = float(engine::Screen::height());
    // Screen aspect relative to the design's 16:9: 2400x1080 gives (2400 / 1600) / (1080 / 900) =
    // 1.25, and 1600x900 gives 1.
    _scaleFactor = (width / kDesignWidth) / (height / kDesignHeight);
    if (!_camera) {
        _camera = UIManager::instance ? UIManager::instance->GetUICamera() : SceneUICamera();
    }
    if (!_camera) Debugger::LogError("<UIEdgeAdaptation> 找不到UI相机，不做适配");
    if (engine::RectNode* r = rect()) {
        const engine::Vector2 min = r->offsetMin(), max = r->offsetMax();
        // Taken before Adjust overwrites them; OnDisable has no other source for the designed
        // layout.
        _transOffset = {min.x, min.y, max.x, max.y};
        _transPos = {r->anchoredPosition().x, r->anchoredPosition().y, r->sizeDelta().x,
                     r->sizeDelta().y};
    }
}

void UIEdgeAdaptation::OnEnable() {
    // Forced, because OnDisable undid the inset while _currOrientation may still match.
    Adjust(true);
}

void UIEdgeAdaptation::OnUpdate() {
    Adjust(false);
}

void UIEdgeAdaptation::OnDisable() {
    engine::RectNode* r = rect();
    if (!r) return;
    r->SetOffsetMin({_transOffset.x, _transOffset.y});
    r->SetOffsetMax({_transOffset.z, _transOffset.w});
    r->SetAnchoredPosition({_transPos.x, _transPos.y});
    r->SetSizeDelta({_transPos.z, _transPos.w});
}

bool UIEdgeAdaptation::InsetPoint(engine::Vector2& point) const {
    if (!_camera) return false;
    engine::RectNode* root = nullptr;
    if (UIManager::instance) {
        root = dynamic_cast<engine::RectNode*>(UIManager::instance->GetUIRoot());
    }
    if (!root) {
        engine::Canvas* canvas = engine::FindCanvasFor(sceneObject());
        root = canvas ? canvas->rootCanvas()->rectNode() : nullptr;
    }
    if (!root) return false;
    // The screen's centre moved right by the inset in pixels. With a root pivoted at its centre,
    // the local x is then the inset in the root's own units and y is about 0.
    const engine::Vector2 screen{_scaleFactor * float(AppConst::viewOffstPixel) +
                                     engine::Screen::safeArea().x +
                                     float(engine::Screen::width()) * 0.5f,
                                 float(engine::Screen::height()) * 0.5f};
    const auto local =
        engine::RectUtility::ScreenPointToLocalPointInRectangle(*root, screen, _camera.get());
    if (!local) return false;
    point = *local;
    return true;
}

void UIEdgeAdaptation::Adjust(bool force) {
    const int orientation = orientationSource ? orientationSource() : 1;
    if (orientation == _currOrientation && !force) return;
    _currOrientation = orientation;
    engine::RectNode* r = rect();
    engine::Vector2 p;
    if (!r || !InsetPoint(p)) return;
    const float inset = p.x + _offset;
    // offsetMin moves the left and bottom edges, offsetMax the right and top ones, so insetting
    // the right edge takes a negative x. In OneSide mode an orientation other than 0, 1 or 2
    // changes nothing.
    if (adjustMode == AdjustMode::BothSide || orientation == 0) {
        r->SetOffsetMin({inset, p.y});
        r->SetOffsetMax({-inset, -p.y});
    } else if (orientation == 1) {
        r->SetOffsetMin({inset, p.y});
        r->SetOffsetMax({0, -p.y});
    } else if (orientation == 2) {
        r->SetOffsetMin({0, p.y});
        r->SetOffsetMax({-inset, -p.y});
    }
}

}  // namespace client
