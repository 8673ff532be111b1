#pragma once

#include <string_view>
#include <vector>

#include "engine/base/Subscription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectNode.h"

namespace client {

class UIScrollView;

// Bends a horizontal row into an arc around the scroll view's centre and
// reports the item at the centre (57).
class ArcContent : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "ArcContent"; }

    engine::Ref<UIScrollView> scrollView;
    float arc = -400;
    float spaceFactor = 55;
    float scaleFactor = 1;
    float yFactor = 20;

    void ResetItems();
    void Adjust();

  protected:
    void OnStart() override;
    void OnDestroy() override;

  private:
    void FindScrollView();

    float _scrollViewWidth = 0;
    std::vector<engine::Ref<engine::RectNode>> _itemList;
    engine::Subscription _moved;
};

// Zooms and moves a content rectangle within limits.
class UIContentScaler : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "UIContentScaler"; }

    engine::Ref<engine::RectNode> content;
    engine::Vector2 scaleRange{0.4f, 1};
    float scaleSpeed = 2;
    float scale = 1;

    void Zoom(float scaleDelta);
    void Move(const engine::Vector2& moveDelta);

  protected:
    void OnStart() override;
};

}  // namespace client
