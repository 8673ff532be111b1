/*
 * Base for groups that arrange child rectangles. An enabled group registers with the
 * CanvasUpdater; the horizontal input pass gathers the children, and derived groups report totals
 * with SetLayoutInputForAxis and place children with the offset helpers.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasUpdater.h"

namespace engine {

namespace {
bool IgnoresLayout(const SceneObject* o) {
    for (const auto& c : o->components()) {
        auto* ignorer = dynamic_cast<ILayoutIgnorer*>(c.get());
        auto* b = dynamic_cast<Behaviour*>(c.get());
        // A disabled ignorer does not count, and one active ignorer is enough.
        if (ignorer && (!b || b->isActiveAndEnabled()) && ignorer->ignoreLayout()) return true;
    }
    return false;
}
}  // namespace

RectNode* LayoutGroup::rectNode() const {
    return sceneObject()->nodeAs<RectNode>();
}

void LayoutGroup::OnEnable() {
    sceneObject()->UseNode<RectNode>();
    if (Player* p = Player::Current()) p->System<CanvasUpdater>().AddLayoutController(this);
}

void LayoutGroup::OnDisable() {
    if (CanvasUpdater* u = CanvasUpdater::Current()) u->RemoveLayoutController(this);
}

void LayoutGroup::MarkDirty() {
    if (!isActiveAndEnabled()) return;
    if (CanvasUpdater* u = CanvasUpdater::Current()) u->MarkLayoutForRebuild(rectNode());
}

// Rebuilds the list from scratch on each call. rectChildren_ is private and filled only here, so
// an override must call this before reading it.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    const SceneObject* o = sceneObject();
    for (size_t i = 0; i < o->childCount(); ++i) {
        SceneObject* child = o->GetChild(i);
        auto* rect = child->nodeAs<RectNode>();
        if (!rect || !child->activeInHierarchy() || IgnoresLayout(child)) continue;
        rectChildren_.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::alignmentOnAxis(int axis) const {
    const int anchor = int(childAlignment_);
    // Anchors number three to a row: value 5 gives 1 across (5 % 3 = 2) and 0.5 down (5 / 3 = 1).
    return axis == 0 ? float(anchor % 3) * 0.5f : float(anchor / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding +
                           float(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float available = rectNode()->size()[axis];
    // With size 200, padding 10 and 10, content 100 and alignment 0.5, the surplus is 80 and the
    // start 50. Content that is too large makes the surplus negative, so any alignment above 0
    // starts before the padding.
    const float surplus = available - required;
    return float(axis == 0 ? padding_.left : padding_.top) + surplus * alignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectNode& child, int axis, float pos, float size) {
    // Axis 1 measures from the top, so a larger pos is further down.
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectNode& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child.size()[axis]);
}

}  // namespace engine
