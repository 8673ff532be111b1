/*
 * Lets rows and columns share one implementation. The two concrete groups pass the same axis in
 * each layout pass, 0 for width and 1 for height, and differ in the isVertical flag they send with
 * it. On each axis the input pass must come before the pass that sets the children, which uses the
 * totals it stored.
 */
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row or a column, spaced, sized from their layout values when
// the group controls their size, stretched by their flexible values.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing() const { return spacing_; }
    void SetSpacing(float v) { Set(spacing_, v); }
    bool childControlWidth() const { return control_[0]; }
    bool childControlHeight() const { return control_[1]; }
    void SetChildControlWidth(bool v) { Set(control_[0], v); }
    void SetChildControlHeight(bool v) { Set(control_[1], v); }
    bool childForceExpandWidth() const { return expand_[0]; }
    bool childForceExpandHeight() const { return expand_[1]; }
    void SetChildForceExpandWidth(bool v) { Set(expand_[0], v); }
    void SetChildForceExpandHeight(bool v) { Set(expand_[1], v); }

  protected:
    // isVertical is the stacking direction, not the axis handled: sizes add up where the two
    // agree, and elsewhere the largest child decides.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

  private:
    void GetChildSizes(const RectNode& child, int axis, float& min, float& preferred,
                       float& flexible) const;

    // Applied between neighbours only; a negative value makes them overlap.
    float spacing_ = 0;
    // Index 0 is width and 1 is height. When off, the child is positioned but not resized.
    bool control_[2] = {true, true};
    // When on, a child's flexible size counts as at least 1.
    bool expand_[2] = {true, true};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    std::string_view TypeName() const override { return "HorizontalLayoutGroup"; }
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    // Heights of 20 and 50 make the row 50 high plus padding.
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    std::string_view TypeName() const override { return "VerticalLayoutGroup"; }
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    // Here heights add up: 20 and 50 with spacing 10 make 80 plus padding.
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace engine
