/*
 * Finds the canvas that governs an object and fits root screen canvases to the screen. Lookups
 * climb the parent chain, skipping disabled canvases, so scale and event camera come from the
 * outermost enabled canvas. An enabled canvas registers with the current Player's CanvasUpdater
 * and is fitted at once, so its size does not wait for the next frame.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/RectNode.h"

namespace engine {

Canvas* FindCanvasFor(const SceneObject* object) {
    for (const SceneObject* o = object; o; o = o->parent()) {
        auto* c = o->GetComponent<Canvas>();
        if (c && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

void Canvas::OnCreate() {
    sceneObject()->UseNode<RectNode>();
}

void Canvas::OnEnable() {
    if (Player* p = Player::Current()) p->System<CanvasUpdater>().Add(this);
    Fit();
}

void Canvas::OnDisable() {
    if (Player* p = Player::Current()) p->System<CanvasUpdater>().Remove(this);
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
}

Canvas* Canvas::parentCanvas() const {
    // The search starts at the parent, since starting here would find this canvas itself.
    return sceneObject()->parent() ? FindCanvasFor(sceneObject()->parent()) : nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* up = c->parentCanvas()) c = up;
    return const_cast<Canvas*>(c);
}

// Climbs until a canvas overrides sorting or has no parent canvas. A plain canvas inside an
// overriding one of order 5 gets 5, whatever the root's order is.
int Canvas::renderOrder() const {
    if (overrideSorting_) return sortingOrder_;
    Canvas* up = parentCanvas();
    return up ? up->renderOrder() : sortingOrder_;
}

float Canvas::scaleFactor() const {
    return rootCanvas()->scaleFactor_;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    // Only the root's mode and camera count. The fallback to the main camera is for world
    // canvases; a screen canvas may return null.
    if (root->renderMode_ == CanvasRenderMode::World) {
        return root->worldCamera() ? root->worldCamera() : Camera::main();
    }
    return root->worldCamera();
}

RectNode* Canvas::rectNode() const {
    return sceneObject()->nodeAs<RectNode>();
}

void Canvas::Fit() {
    RectNode* rect = rectNode();
    if (!rect || renderMode_ != CanvasRenderMode::Screen || !isRootCanvas()) return;
    const float sw = float(Screen::width());
    const float sh = float(Screen::height());
    // A zero-sized screen would make k zero and the division by it below meaningless, so the last
    // fit stays.
    if (sw <= 0 || sh <= 0) return;
    // The smaller ratio keeps the whole design area visible. A 1920 x 1200 screen with a 1600 x
    // 900 reference gives min(1.2, 1.33) = 1.2, and the canvas becomes 1600 x 1000 units.
    const float k = std::min(sw / referenceResolution_.x, sh / referenceResolution_.y);
    scaleFactor_ = k;

    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(Vector2(sw, sh) / k);

    // World units per screen pixel on the canvas plane.
    float unitsPerPixel = 1;
    Vector3 position;
    Quaternion rotation = Quaternion::identity;
    if (const Camera* cam = worldCamera()) {
        // Visible height at the canvas plane; a perspective view grows with distance. An
        // orthographic size of 5 on 1080 pixels gives 10 / 1080 world units per pixel.
        const float viewHeight =
            cam->orthographic()
                ? 2 * cam->orthographicSize()
                : 2 * planeDistance_ * std::tan(cam->fieldOfView() * 0.5f * Mathf::Deg2Rad);
        unitsPerPixel = viewHeight / sh;
        position = cam->node()->position() + cam->node()->forward() * planeDistance_;
        rotation = cam->node()->rotation();
    }
    // A camera inside its own canvas would pull the canvas along at every fit:
    // the canvas stays and the camera is put in place behind it instead.
    Node* carried = worldCamera() && worldCamera()->sceneObject()->IsChildOf(sceneObject())
                        ? worldCamera()->node()
                        : nullptr;
    if (carried) {
        position = rect->position();
        rotation = rect->rotation();
    }
    rect->SetPosition(position);
    rect->SetRotation(rotation);
    // Dividing by the parent's scale makes the world scale come out as s. An axis with zero parent
    // scale keeps s undivided, avoiding infinity.
    const Vector3 parentScale = rect->parent() ? rect->parent()->lossyScale() : Vector3::one;
    const float s = k * unitsPerPixel;
    auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
    rect->SetLocalScale(
        {divide(s, parentScale.x), divide(s, parentScale.y), divide(s, parentScale.z)});
    // This comes last because moving or scaling the canvas also moves a camera below it.
    if (carried) {
        carried->SetRotation(rotation);
        carried->SetPosition(position - rect->forward() * planeDistance_);
    }
}

}  // namespace engine
