#include "client/ui/widgets/UIFillMoveText.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace client {

int UIFillMoveText::ValueFor(float f) const {
    const float span = 1 - maxOffset - minOffset;
    float a = 0;
    // Offsets that leave no span (a 0 / 0 blend) show the minimum at any fill.
    if (span <= 0 || f < minOffset)
        a = 0;
    else if (f > 1 - maxOffset)
        a = 1;
    else
        a = (f - minOffset) / span;
    return int(minFloat + a * (maxFloat - minFloat) + 0.1f);
}

void UIFillMoveText::OnFixedUpdate() {
    if (!image) image = GetComponent<engine::Image>();
    if (!image || !moveText) return;
    moveText->SetText(std::to_string(ValueFor(image->fillAmount())));
}

}  // namespace client
