/*
 * Declares a layout group that gives each child the same cell size instead of asking the children
 * for theirs. Settings are written through the inherited Set and read by the four layout passes,
 * of which two report the size the grid needs and two size and place the children.
 */
#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of one size, filled row by row or column by column from a
// corner; the count of columns or rows is fixed or follows the rectangle.
class GridLayoutGroup : public LayoutGroup {
  public:
    // The values matter: placement takes value % 2 as right and value / 2 as bottom.
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    // Horizontal fills a row before starting the next; Vertical fills a column first.
    enum class StartAxis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    std::string_view TypeName() const override { return "GridLayoutGroup"; }

    const Vector2& cellSize() const { return cellSize_; }
    void SetCellSize(const Vector2& v) { Set(cellSize_, v); }
    const Vector2& spacing() const { return spacing_; }
    void SetSpacing(const Vector2& v) { Set(spacing_, v); }
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner c) { Set(startCorner_, c); }
    StartAxis startAxis() const { return startAxis_; }
    void SetStartAxis(StartAxis a) { Set(startAxis_, a); }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c) { Set(constraint_, c); }
    int constraintCount() const { return constraintCount_; }
    // Raised to at least 1 because the count is used as a divisor.
    void SetConstraintCount(int n) { Set(constraintCount_, n < 1 ? 1 : n); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

  private:
    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    Corner startCorner_ = Corner::UpperLeft;
    StartAxis startAxis_ = StartAxis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    // Has no effect while the constraint is Flexible.
    int constraintCount_ = 2;
};

}  // namespace engine
