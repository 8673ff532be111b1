/*
 * Arranges children in equal cells over four passes. The two input passes report the width and
 * height the grid needs, SetLayoutHorizontal only sizes the children, and SetLayoutVertical counts
 * columns and rows and places each child on both axes. A flexible grid derives its height from the
 * rectangle's current width, so the width must be settled before the vertical input pass.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {
int CeilDiv(int count, int per) {
    // The small tolerance keeps float error from adding a row to an exact division: 6 by 3 gives
    // ceil(1.999) = 2, 7 by 3 gives ceil(2.332) = 3.
    return int(std::ceil(float(count) / float(per) - 0.001f));
}
// How many cells of size cell fit in length, at least one.
int CellsThatFit(float length, int padding, float cell, float spacing) {
    if (cell + spacing <= 0) return INT_MAX;
    // One spacing is added to the length because the last cell has none after it: length 320,
    // cells of 100 and spacing 10 give floor(330.001 / 110) = 3.
    return std::max(
        1, int(std::floor((length - float(padding) + spacing + 0.001f) / (cell + spacing))));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = int(rectChildren().size());
    int minColumns = 1;
    int preferredColumns = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, constraintCount_);
    } else {
        // A flexible grid prefers to be roughly square: 10 children ask for ceil(sqrt(10)) = 4
        // columns, while the minimum stays at one.
        preferredColumns = int(std::ceil(std::sqrt(float(count))));
    }
    auto width = [&](int columns) {
        // Takes off the spacing after the last column: 3 columns of 100 with spacing 10 need 330 -
        // 10 = 320 plus padding.
        return float(padding().horizontal()) + (cellSize_.x + spacing_.x) * float(columns) -
               spacing_.x;
    };
    SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = int(rectChildren().size());
    int minRows = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        const int columns =
            CellsThatFit(rectNode()->size().x, padding().horizontal(), cellSize_.x, spacing_.x);
        minRows = CeilDiv(count, columns);
    }
    const float height =
        float(padding().vertical()) + (cellSize_.y + spacing_.y) * float(minRows) - spacing_.y;
    SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Cells are sized here; they are placed once both extents are known.
    for (RectNode* child : rectChildren()) {
        child->SetAnchorMin({0, 1});
        child->SetAnchorMax({0, 1});
        child->SetSizeDelta(cellSize_);
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    const int count = int(rectChildren().size());
    // With no children the clamps below would get an upper bound of 0, under their lower bound of
    // 1.
    if (count == 0) return;
    const Vector2 size = rectNode()->size();
    int cellsX = 1;
    int cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        cellsY = count > cellsX ? CeilDiv(count, cellsX) : 1;
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        cellsX = count > cellsY ? CeilDiv(count, cellsY) : 1;
    } else {
        cellsX = CellsThatFit(size.x, padding().horizontal(), cellSize_.x, spacing_.x);
        cellsY = CellsThatFit(size.y, padding().vertical(), cellSize_.y, spacing_.y);
    }
    const bool rowsFirst = startAxis_ == StartAxis::Horizontal;
    const int perMainAxis = rowsFirst ? cellsX : cellsY;
    int usedX, usedY;
    if (rowsFirst) {
        // Only occupied cells count towards the aligned block: 2 children with room for 4 columns
        // use 2 by 1.
        usedX = std::clamp(cellsX, 1, count);
        usedY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    } else {
        usedY = std::clamp(cellsY, 1, count);
        usedX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }
    const Vector2 required{float(usedX) * cellSize_.x + float(usedX - 1) * spacing_.x,
                           float(usedY) * cellSize_.y + float(usedY - 1) * spacing_.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    // The corner value holds two choices: odd means right, 2 or more means bottom.
    const bool fromRight = int(startCorner_) % 2 == 1;
    const bool fromBottom = int(startCorner_) / 2 == 1;
    for (int i = 0; i < count; ++i) {
        // With 3 cells per row, child 5 goes to x = 2, y = 1; starting from the right mirrors x to
        // 0.
        int x = rowsFirst ? i % perMainAxis : i / perMainAxis;
        int y = rowsFirst ? i / perMainAxis : i % perMainAxis;
        if (fromRight) x = usedX - 1 - x;
        if (fromBottom) y = usedY - 1 - y;
        RectNode& child = *rectChildren()[size_t(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * float(x), cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * float(y), cellSize_.y);
    }
}

}  // namespace engine
