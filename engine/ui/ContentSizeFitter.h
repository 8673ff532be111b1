#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class RectNode;

// Sizes its own rectangle to the minimum or preferred size of its layout
// elements (a text, a layout group), per axis.
class ContentSizeFitter : public Behaviour, public ILayoutController {
  public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    std::string_view TypeName() const override { return "ContentSizeFitter"; }

    FitMode horizontalFit() const { return fit_[0]; }
    FitMode verticalFit() const { return fit_[1]; }
    void SetHorizontalFit(FitMode m);
    void SetVerticalFit(FitMode m);

    void SetLayoutHorizontal() override { Apply(0); }
    void SetLayoutVertical() override { Apply(1); }
    bool isSelfController() const override { return true; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Apply(int axis);
    void MarkDirty();

    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
