#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/text/TextSettings.h"

namespace engine {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

// Places the active child rectangles (those not ignoring layout) inside its
// own rectangle, and reports the size that needs.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
  public:
    std::string_view TypeName() const override { return "LayoutGroup"; }

    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& p) { Set(padding_, p); }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a) { Set(childAlignment_, a); }

    void CalculateLayoutInputHorizontal() override;  // collects the children
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    const std::vector<RectNode*>& rectChildren() const { return rectChildren_; }
    RectNode* rectNode() const;
    void MarkDirty();

  protected:
    void OnEnable() override;
    void OnDisable() override;

    template <class T>
    void Set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        MarkDirty();
    }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Where content of the given size starts along the axis, by padding and alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float alignmentOnAxis(int axis) const;
    // Anchors the child to the top-left and places it pos from that edge.
    static void SetChildAlongAxis(RectNode& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectNode& child, int axis, float pos);

  private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectNode*> rectChildren_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace engine
