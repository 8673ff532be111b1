#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/RaycastFilter.h"

namespace engine {

// Clips what lies below to the shape of the graphic on its object. Headless
// drawing keeps only the flags; pointer hits outside the rectangle are refused.
class Mask : public Behaviour, public RaycastFilter {
  public:
    std::string_view TypeName() const override { return "Mask"; }
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }

    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* camera) const override;
    bool isMaskFilter() const override { return true; }

  private:
    bool showMaskGraphic_ = true;
};

// Clips what lies below to its rectangle, without a stencil graphic.
class RectMask2D : public Behaviour, public RaycastFilter {
  public:
    std::string_view TypeName() const override { return "RectMask2D"; }
    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* camera) const override;
    bool isMaskFilter() const override { return true; }
};

}  // namespace engine
