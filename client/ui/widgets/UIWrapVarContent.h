#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/base/Subscription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectNode.h"

namespace client {

class UIScrollView;

// A vertical list of entries of varying height (numbered from 1) with at
// most _maxGONum item objects recycled as a ring. The scripts fill and size
// each item on 55; its height is read after the call. Grows downwards, or
// upwards with _controlGenerationDir (entry 1 at the bottom).
class UIWrapVarContent : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "UIWrapVarContent"; }

    std::vector<engine::Ref<engine::RectNode>> _renderItems;
    engine::Ref<UIScrollView> _scrollRect;
    float _space = 0;
    bool _controlGenerationDir = false;
    int _maxGONum = 0;

    void AddNumber(int num);
    void SetNumber(int num);
    void DeleteNumber(int num);
    void ScrollTo(int index);
    void ScrollHowMove(int topOrBottom);
    bool LocationScrollTo(int index);

    int count() const { return _currMaxNum; }
    int firstShown() const { return _topBottomIndex[0]; }
    int lastShown() const { return _topBottomIndex[1]; }
    int createdCount() const { return _currGONum; }
    // The normalized position the last ring check ran at.
    float lastDelta() const { return _lastDelta; }
    // Item i in ring order from the head (0 = first shown entry).
    engine::RectNode* RingItem(int i) const;

  protected:
    void OnStart() override;
    void OnDestroy() override;

  private:
    bool Setup();
    bool growsUp() const { return _controlGenerationDir; }
    void InitItemStart();
    void ItemLocationInformation(engine::RectNode& item);
    void ItemChangeLocation(bool isScrollToBottomOrRight);
    void ItemChangeLocFunc(int dir);
    void OnScroll(engine::Vector2 normalized);
    void Send(int index, engine::Object* item);
    engine::RectNode* rect() const;
    float ContentHeight() const;
    void SetContentHeight(float h);
    void SetContentY(float y);
    void RingStepsUntil(bool towardsEnd);
    void SetNormalized(float n);

    bool _setUp = false;
    bool _usable = false;
    int _currGONum = 0;
    int _currMaxNum = 0;
    int _lastMaxNum = 0;
    bool _isVertical = true;
    float _viewSize = 0;
    std::vector<engine::Ref<engine::RectNode>> _itemList;
    int _gameObjectHead = 0;
    std::array<int, 2> _topBottomIndex{1, 1};
    float _lastDelta = 0;
    std::array<float, 2> _panelHight{0, 0};
    engine::Subscription _scrolled;
};

}  // namespace client
