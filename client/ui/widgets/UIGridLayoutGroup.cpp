#include "client/ui/widgets/UIGridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace client {

namespace {

// Cells that fit along one side; a parent narrower than one cell still gets one.
int CellsThatFit(float length, float cell, float spacing) {
    return std::max(1, int(std::floor((length + spacing) / (cell + spacing))));
}

}  // namespace

void UIGridLayoutGroup::OnStart() {
    engine::GridLayoutGroup::OnStart();
    if (!parentRect) parentRect = rectNode() ? rectNode()->parentRect() : nullptr;
    if (parentRect) {
        const engine::Vector2 size = parentRect->rect().size();
        // A flexible grid ignores the count, so the count's axis fixes it.
        if (widthAdept) {
            SetConstraintCount(CellsThatFit(size.x, cellSize().x, spacing().x));
            if (constraint() == Constraint::Flexible) SetConstraint(Constraint::FixedColumnCount);
        } else if (heightAdept) {
            SetConstraintCount(CellsThatFit(size.y, cellSize().y, spacing().y));
            if (constraint() == Constraint::Flexible) SetConstraint(Constraint::FixedRowCount);
        }
    }
    SetAligment();
}

int UIGridLayoutGroup::ActiveChildCount() const {
    int count = 0;
    const engine::SceneObject* self = sceneObject();
    for (size_t i = 0; i < self->childCount(); ++i) {
        if (self->GetChild(i)->activeSelf()) ++count;
    }
    return count;
}

void UIGridLayoutGroup::SetAligment() {
    if (!childNumAdept) return;
    SetChildAlignment(ActiveChildCount() < constraintCount() ? spareAligment : normalAligment);
}

}  // namespace client
