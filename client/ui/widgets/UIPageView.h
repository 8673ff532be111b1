#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/events/EventHandlers.h"

namespace client {

class UIScrollView;

// A horizontal pager: one page per viewport width, indicator toggles in one
// group, and a glide to the page nearest the thrown position after a drag (131).
class UIPageView : public engine::Behaviour,
                   public engine::IBeginDragHandler,
                   public engine::IEndDragHandler {
  public:
    std::string_view TypeName() const override { return "UIPageView"; }

    float smoothing = 4;
    float sensitivity = 0;
    engine::Ref<engine::RectNode> toggleParent;
    engine::Ref<UIScrollView> mScrollRect;
    engine::Ref<engine::RectNode> mContent;
    int mCurrIndex = 0;
    float mTargetPos = 0;
    std::vector<float> mPagePos;
    bool mIsDraging = false;
    bool mStopMoving = true;
    float mMoveTime = 0;
    float mStartDragPos = 0;

    void SetPageCount(int count);
    void PageTo(int index);
    void SetPageIndex(int index) { mCurrIndex = index; }
    void ToggleOn(int index);

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    engine::RectNode* Content() const;
    float Position() const;
};

}  // namespace client
