#include "client/ui/widgets/UIGridLayoutGroup.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace client {

void UIGridLayoutGroup::OnStart() {
    engine::GridLayoutGroup::OnStart();
    if (!parentRect) parentRect = rectNode() ? rectNode()->parentRect() : nullptr;
    if (parentRect) {
        const engine::Vector2 size = parentRect->rect().size();
        if (widthAdept) {
            SetConstraintCount(
                int(std::floor((size.x + spacing().x) / (cellSize().x + spacing().x))));
        } else if (heightAdept) {
            SetConstraintCount(
                int(std::floor((size.y + spacing().y) / (cellSize().y + spacing().y))));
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
