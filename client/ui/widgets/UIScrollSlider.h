#pragma once

#include <string_view>

#include "client/ui/widgets/UISlider.h"
#include "engine/base/Subscription.h"
#include "engine/math/Vector2.h"

namespace engine {
class ScrollRect;
}

namespace client {

enum class ScrollRectDirection { vertical = 0, horizontal = 1 };

// A slider tied to a scroll rectangle both ways: dragging the slider scrolls
// the rectangle along scrollRectDirection, scrolling moves the slider. The
// handle shows only while the content is taller than its viewport.
class UIScrollSlider : public UISlider {
  public:
    std::string_view TypeName() const override { return "UIScrollSlider"; }

    engine::Ref<engine::ScrollRect> scrollRect;
    ScrollRectDirection scrollRectDirection = ScrollRectDirection::vertical;

  protected:
    void OnStart() override;
    void OnDestroy() override;
    void OnDragReported() override;

  private:
    void OnScrollRectChange(const engine::Vector2& position);

    engine::Subscription _scrollSubscription;
};

}  // namespace client
