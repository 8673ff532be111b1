/*
 * Reduces a value to a share of 0..1 and applies it to the image as the mode selects. The two size
 * modes multiply a remembered full size, the others write the share directly.
 */
#include "client/ui/widgets/UIProgress.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"

namespace client {

void UIProgress::SetValue(double value) {
    if (!progress) return;
    engine::RectNode* rect = progress->rectNode();
    // Taken once, before the first resize. Measured anew each time, a bar 200 wide set to 0.5
    // twice would shrink to 100 and then to 50.
    if (!_OriginValue && rect) _OriginValue = rect->size();
    // std::clamp would let NaN through, so it is tested first.
    const float v = std::isnan(value) ? 0.f : float(std::clamp(value, 0.0, 1.0));
    switch (mode) {
        case ProgressMode::Scale: {
            engine::Node* node = progress->node();
            engine::Vector3 s = node->localScale();
            s.x = v;
            node->SetLocalScale(s);
            break;
        }
        case ProgressMode::Fill:
            progress->SetFillAmount(v);
            break;
        case ProgressMode::ExpandHorizon:
            if (rect && _OriginValue)
                rect->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, v * _OriginValue->x);
            break;
        case ProgressMode::Expandvertical:
            if (rect && _OriginValue)
                rect->SetSizeWithCurrentAnchors(engine::Axis::Vertical, v * _OriginValue->y);
            break;
    }
}

}  // namespace client
