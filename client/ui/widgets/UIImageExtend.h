#pragma once

#include "client/ui/widgets/UIImage.h"
#include "engine/ui/RectNode.h"

namespace client {

// An image that takes clicks everywhere but over a hole rectangle, so a
// tutorial can let one control below through.
class UIImageExtend : public UIImage {
  public:
    std::string_view TypeName() const override { return "UIImageExtend"; }

    engine::Ref<engine::RectNode> rectTrans;

    void SetRect(engine::RectNode* rect) { rectTrans = rect; }
    bool IsRaycastLocationValid(const engine::Vector2& screenPoint,
                                const engine::Camera* camera) const override;
};

}  // namespace client
