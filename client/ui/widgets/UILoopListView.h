#pragma once

#include <string_view>

#include "client/ui/UIEventValue.h"
#include "engine/base/Subscription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/controls/LoopListView.h"

namespace client {

class UIScrollView;

// Connects the engine's recycling list to the scripts: every item it asks
// for is filled on 121 [index, item]; 122 when the list's bottom comes into
// or leaves the view.
class UILoopListView : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "UILoopListView"; }

    engine::Ref<UIScrollView> mScrollRect;
    engine::Ref<engine::LoopListView> mLoopListView;
    engine::Ref<engine::SceneObject> mItemPrefab;

    void InitView(int totalItemCount);
    void SetDataNum(int dataNum, bool resetPos);
    void MoveToIndex(int index, float offset);
    bool IsIndexInView(int index) const;
    void RefreshItemByIndex(int index);
    void RefreshAllShownItem();
    void ResetView(int dataNum);
    bool IsBottomInView() const;
    void OffsetAllShownItemIndex(int offset);
    bool BottomInView() const { return mBottomInView; }

  protected:
    void OnStart() override;
    void OnDestroy() override;

  private:
    void Subscribe();
    engine::ListViewItem* ItemFor(engine::LoopListView& list, int index);
    void CheckBottom();
    void Send(int eventID, const UIEventValue& value);

    bool mBottomInView = false;
    UIEventValue::Array mObjs{UIEventValue(), UIEventValue()};
    engine::Subscription _scrolled;
};

}  // namespace client
