/*
 * Lays out rows and columns with the same code, told apart by the axis being handled and the
 * stacking direction. CalcAlongAxis turns the children's sizes into totals for the group.
 * SetChildrenAlongAxis reads those totals back along the stacking direction to share out the real
 * size, so it must run after CalcAlongAxis for the same axis. Both measure through GetChildSizes,
 * which keeps their figures consistent.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectNode& child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    if (control_[axis]) {
        min = LayoutUtility::GetMinSize(child, Axis(axis));
        preferred = LayoutUtility::GetPreferredSize(child, Axis(axis));
        flexible = LayoutUtility::GetFlexibleSize(child, Axis(axis));
    } else {
        // An uncontrolled child keeps its current size, so its minimum and preferred size are the
        // same.
        min = preferred = child.size()[axis];
        flexible = 0;
    }
    // Forced expansion gives a child a share of the spare space even when its size is not
    // controlled; then its slot grows, not the child.
    if (expand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = float(axis == 0 ? padding().horizontal() : padding().vertical());
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0;
    // Across the stacking direction the largest child decides.
    const bool across = isVertical != (axis == 1);
    for (const RectNode* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        if (across) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // Spacing belongs between children, so the last one is taken off: three children of 50 with
    // spacing 10 make 180 - 10 = 170.
    if (!across && !rectChildren().empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeps preferred from falling below minimum, so the divisor used for minMaxLerp is never
    // negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = rectNode()->size()[axis];
    const float alignment = alignmentOnAxis(axis);
    const bool across = isVertical != (axis == 1);
    const float innerSize = size - float(axis == 0 ? padding().horizontal() : padding().vertical());
    if (across) {
        for (RectNode* child : rectChildren()) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, min, preferred, flexible);
            // With inner size 100, minimum 20 and preferred 60, a child gets 60, or 100 if it is
            // flexible. The minimum holds even when it overflows the group.
            const float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
            const float start = GetStartOffset(axis, required);
            if (control_[axis]) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // Aligns the child within its slot: slot 100, child 40 and alignment 0.5 give an
                // offset of 30.
                const float offsetInCell = (required - child->size()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = float(axis == 0 ? padding().left : padding().top);
    const float totalMin = axis == 0 ? minWidth() : minHeight();
    const float totalPreferred = axis == 0 ? preferredWidth() : preferredHeight();
    const float totalFlexible = axis == 0 ? flexibleWidth() : flexibleHeight();
    float flexibleMultiplier = 0;
    const float surplus = size - totalPreferred;
    if (surplus > 0) {
        if (totalFlexible == 0) {
            // The totals include padding, but GetStartOffset is given the size without it.
            pos = GetStartOffset(axis, totalPreferred - float(axis == 0 ? padding().horizontal()
                                                                        : padding().vertical()));
        } else {
            // A surplus of 60 over flexible values 1 and 2 gives those children 20 and 40 more.
            flexibleMultiplier = surplus / totalFlexible;
        }
    }
    float minMaxLerp = 0;
    if (totalMin != totalPreferred) {
        // All children grow by the same fraction: a size of 150 between totals 100 and 200 gives
        // 0.5, so a child with 20 and 60 gets 40.
        minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    }
    for (RectNode* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        const float childSize =
            Mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (control_[axis]) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - child->size()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing_;
    }
}

}  // namespace engine
