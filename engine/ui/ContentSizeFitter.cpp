/*
 * Keeps the fitter registered with the CanvasUpdater while it is enabled and, when layout runs,
 * sets its own rectangle to a size measured by LayoutUtility. Changing a fit mode only queues a
 * layout rebuild; the rectangle itself changes when a layout pass reaches Apply.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void ContentSizeFitter::OnEnable() {
    sceneObject()->UseNode<RectNode>();
    if (Player* p = Player::Current()) p->System<CanvasUpdater>().AddLayoutController(this);
}

void ContentSizeFitter::OnDisable() {
    if (CanvasUpdater* u = CanvasUpdater::Current()) u->RemoveLayoutController(this);
}

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    fit_[0] = m;
    MarkDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    fit_[1] = m;
    MarkDirty();
}

void ContentSizeFitter::MarkDirty() {
    if (isActiveAndEnabled())
        LayoutRebuilder::MarkLayoutForRebuild(sceneObject()->nodeAs<RectNode>());
}

void ContentSizeFitter::Apply(int axis) {
    RectNode* rect = sceneObject()->nodeAs<RectNode>();
    // An unconstrained axis is left alone, so a size set there by hand or by a parent stays.
    if (!rect || fit_[axis] == FitMode::Unconstrained) return;
    const float size = fit_[axis] == FitMode::MinSize
                           ? LayoutUtility::GetMinSize(*rect, Axis(axis))
                           : LayoutUtility::GetPreferredSize(*rect, Axis(axis));
    rect->SetSizeWithCurrentAnchors(Axis(axis), size);
}

}  // namespace engine
