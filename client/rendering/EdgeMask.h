#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectNode.h"

namespace client {

// Four bars over the screen edges, fitted around a 16:9 picture: side bars
// of a given width, or top and bottom bars of a given height.
class EdgeMask : public engine::Behaviour {
  public:
    static constexpr float kReset = -999;
    // Its overlay canvas's order: above the full-screen video (150), below
    // the video's own controls.
    static constexpr int kSortingOrder = 160;

    std::string_view TypeName() const override { return "EdgeMask"; }

    engine::Ref<engine::RectNode> leftTrans;
    engine::Ref<engine::RectNode> rightTrans;
    engine::Ref<engine::RectNode> upTrans;
    engine::Ref<engine::RectNode> downTrans;
    // Whose left inset the reset width restores; set by the UI manager.
    engine::Ref<engine::RectNode> uiRoot;

    // kReset: the UI root's left inset. The side bars show when the width is
    // not 0; the top and bottom bars are hidden.
    void SetEdgeWidth(float width);
    // A height other than 0 moves the top and bottom bars in and shows them.
    void SetEdgeHeight(float height);
};

}  // namespace client
