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
    int sortingLayer = 0;  // of its sorting group; canvases are on layer 0
    int sortingOrder = 0;  // drawing order of its canvas or sorting group
    int depth = 0;         // drawing position among all graphics: higher is drawn later
    int layer = 0;
    float distance = 0;  // along the camera ray to the graphic's plane
    Vector3 worldPosition;
    Vector2 screenPosition;
};

// Hit testing for the event system: which graphics are under a screen point.
// Drawing order: the nearest SortingGroup or self-sorting canvas (a root, or
// one that overrides sorting) on a graphic or above it gives its sorting
// layer and order (a canvas: layer 0 and its sortingOrder; a group and a
// canvas on one object: the group); ties go by hierarchy order.
struct GraphicRaycaster {
    // Active, enabled raycast-target graphics whose rectangle contains the
    // point through their canvas's camera, not refused by a mask or filter on
    // the way up, nor by their own validity test; topmost first (what is
    // drawn later is on top).
    static std::vector<GraphicHit> RaycastAll(const Vector2& screenPoint);
    // Every active, enabled graphic on a canvas, in drawing order: first drawn first.
    static std::vector<Ref<Graphic>> DrawOrder();
};

}  // namespace engine
