#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class RectNode;

enum class CanvasRenderMode {
    // Fitted to the screen every frame in front of its camera (or, without
    // one, at the world origin in screen pixels).
    Screen,
    // Placed like any object; drawn by its camera or the main camera.
    World,
};

// A UI surface. A root screen canvas fits the design resolution inside the
// screen: k = min(Sw / designW, Sh / designH), its size is S / k and it is
// scaled so that one canvas unit covers k screen pixels, centred on the
// screen. Hence screen -> canvas local = (screen - S / 2) / k.
class Canvas : public Behaviour {
  public:
    std::string_view TypeName() const override { return "Canvas"; }

    CanvasRenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode mode) { renderMode_ = mode; }
    Camera* worldCamera() const { return worldCamera_.get(); }
    void SetWorldCamera(Camera* camera);
    // Distance in front of the camera where a screen canvas is placed.
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }
    const Vector2& referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const Vector2& r) { referenceResolution_ = r; }
    float referencePixelsPerUnit() const { return 100; }

    // Drawing order. A nested canvas takes its parent's order unless it
    // overrides sorting.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    int renderOrder() const;

    // The nearest enabled canvas above this one, or null.
    Canvas* parentCanvas() const;
    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    Canvas* rootCanvas() const;
    // Canvas units to screen pixels (the root's fit factor).
    float scaleFactor() const;
    // The camera that turns screen points into this canvas's world (null: the
    // screen-pixel world of a canvas without a camera).
    Camera* eventCamera() const;
    RectNode* rectNode() const;

    // Fits a root screen canvas to the current screen now.
    void Fit();

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    CanvasRenderMode renderMode_ = CanvasRenderMode::Screen;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100;
    Vector2 referenceResolution_{1600, 900};
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1;
};

// The nearest enabled canvas on object or above it.
Canvas* FindCanvasFor(const class SceneObject* object);

}  // namespace engine
