#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Subscription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectNode.h"

namespace client {

class UIScrollView;

// A long list or grid of equally sized entries with item objects only for
// the viewport plus two rows. The content keeps its full size through the
// layout's padding; rows leaving one side move to the other and are refilled
// by the scripts (53 per item, 54 after a full build).
class UIWrapContent : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "UIWrapContent"; }

    std::vector<engine::Ref<engine::RectNode>> _renderItems;

    void SetDataNum(int dataNum, bool forceReCreate = true, bool updateItem = false);
    void InitItemSpace(const std::vector<engine::Ref<engine::RectNode>>& renderItems);
    void UpdateAllShowItem();
    void DestroyOldItem();
    void UpdatePadding();

    // The layout's configured padding, once measured.
    const std::optional<engine::RectOffset>& InitPadding() const { return _initPadding; }
    float Space() const { return _space; }

    int dataNum() const { return _dataNum; }
    int currUnitIndex() const { return _currUnitIndex; }
    int initUnitIndex() const { return _initUnitIndex; }
    float itemSize() const { return _itemSize; }
    const std::vector<engine::Ref<engine::SceneObject>>& items() const { return _newGoBak; }

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    int CalculateData();
    void InitShowItem();
    void UpdateItem(int dataIndex, engine::SceneObject* item);
    void CalcuContentSize();
    void OnScroll(engine::Vector2 normalized);
    void ExchangeChild(float distance, bool forwards);
    bool MeasureFailed() const { return !_layoutGroup || _itemSize <= 0; }
    engine::RectNode* rect() const;
    engine::SceneObject* ChildAt(int index) const;

    std::vector<engine::Ref<engine::SceneObject>> _newGoBak;
    engine::Ref<UIScrollView> _scrollRect;
    engine::LayoutGroup* _layoutGroup = nullptr;
    bool _isVertical = true;
    float _space = 0;
    int _dataNum = 0;
    int _constraintCount = 1;
    int _dataUnitCount = 0;
    std::optional<engine::RectOffset> _initPadding;
    int _currUnitIndex = 0;
    int _initUnitIndex = 0;
    float _viewSize = 0;
    float _itemSize = 0;
    float _contentSize = 0;
    float _initUnitSize = 0;
    float _lastDelta = 0;
    bool _inited = false;
    engine::Subscription _scrolled;
};

}  // namespace client
