/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * World points go through the view matrix to eye space, then through the projection to viewport
 * fractions, then through pixelRect to pixels; the inverse methods walk back. In viewport and
 * screen points z is the distance in front of the camera, not a depth-buffer value.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"

namespace engine {

Camera* Camera::main() {
    for (Camera* c : enabled_) {
        if (c->sceneObject()->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    // Sorts a copy, so enabled_ keeps the enabling order that main searches; cameras of equal
    // depth also stay in that order.
    auto out = enabled_;
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
    return out;
}

void Camera::OnEnable() {
    enabled_.push_back(this);
}

void Camera::OnDisable() {
    std::erase(enabled_, this);
}

Rect Camera::pixelRect() const {
    float w = float(Screen::width());
    float h = float(Screen::height());
    if (const RenderTexture* t = targetTexture()) {
        w = float(t->width());
        h = float(t->height());
    }
    // The viewport is in fractions of the target: a width of 0.5 on a 2400-pixel screen gives
    // 1200.
    return {viewport_.x * w, viewport_.y * h, viewport_.width * w, viewport_.height * h};
}

float Camera::aspect() const {
    if (aspectOverride_) return *aspectOverride_;
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Node* n = node();
    Matrix4x4 pose = Matrix4x4::TRS(n->position(), n->rotation(), Vector3::one);
    // The flip makes the camera look along negative z, so a point 5 units ahead has eye z -5. The
    // pose uses unit scale, so the node's scale has no effect.
    return Matrix4x4::Scale({1, 1, -1}) * pose.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (projectionOverride_) return *projectionOverride_;
    const float a = aspect();
    if (orthographic_) {
        const float s = orthographicSize_;
        // The size is half the visible height: 5 with aspect 2 spans -10 to 10 across and -5 to 5
        // up.
        return Matrix4x4::Ortho(-s * a, s * a, -s, s, near_, far_);
    }
    return Matrix4x4::Perspective(fieldOfView_, a, near_, far_);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 eye = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix() * Vector4(eye.x, eye.y, eye.z, 1.0f);
    const float w = clip.w != 0 ? clip.w : 1e-20f;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -eye.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const Rect r = pixelRect();
    return {r.width != 0 ? (s.x - r.x) / r.width : 0, r.height != 0 ? (s.y - r.y) / r.height : 0,
            s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    // The point on the near plane, then along the eye ray to the asked distance.
    const Vector3 ndc{v.x * 2 - 1, v.y * 2 - 1, -1};
    const Vector3 onNear = projectionMatrix().inverse().MultiplyPoint(ndc);
    Vector3 eye{onNear.x, onNear.y, -v.z};
    // Under perspective x and y grow with distance, so the near point is stretched until its z is
    // -v.z: from -0.3 to a distance of 3 the factor is 10. An orthographic eye keeps x and y.
    if (!orthographic_ && onNear.z != 0) eye = onNear * (v.z / -onNear.z);
    return cameraToWorldMatrix().MultiplyPoint3x4(eye);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const Vector3 from = ScreenToWorldPoint({screen.x, screen.y, near_});
    const Vector3 to = ScreenToWorldPoint({screen.x, screen.y, near_ + 1});
    return Ray(from, to - from);
}

}  // namespace engine
