#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class SceneObject;

struct GraphicHit {
    Ref<Graphic> graphic;
    Ref<SceneObject> object;
    Ref<Canvas> canvas;
    Ref<Camera> camera;    // empty for a canvas without a camera
    int sortingOrder = 0;  // the canvas's drawing order
    int depth = 0;         // drawing position among all graphics: higher is drawn later
    int layer = 0;
    float distance = 0;  // along the camera ray to the graphic's plane
    Vector3 worldPosition;
    Vector2 screenPosition;
};

// Hit testing for the event system: which graphics are under a screen point.
struct GraphicRaycaster {
    // Active, enabled raycast-target graphics whose rectangle contains the
    // point through their canvas's camera, not refused by a mask or filter on
    // the way up, nor by their own validity test; topmost first (canvas
    // drawing order, then hierarchy order: what is drawn later is on top).
    static std::vector<GraphicHit> RaycastAll(const Vector2& screenPoint);
};

}  // namespace engine
