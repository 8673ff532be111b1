#pragma once

#include <string_view>
#include <vector>

#include "client/ui/UIEventValue.h"
#include "engine/base/Listeners.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/controls/ScrollRect.h"

namespace engine {
class LayoutGroup;
class RectNode;
}  // namespace engine

namespace client {

class UIMod;

enum class ItemAlignTo { None = 0, Target = 1 };

// The scroll area under every list: reports drags (51), position changes
// (52) and finished alignments (56) to its module, behaves as clamped while
// the content fits (constractDragOnFit), and in Target mode snaps the item
// under alignTarget's centre after each drag, predicting where inertia stops.
class UIScrollView : public engine::ScrollRect {
  public:
    std::string_view TypeName() const override { return "UIScrollView"; }

    engine::Ref<UIMod> uiMod;
    int controlID = 0;
    bool dragEventOn = false;
    bool constractDragOnFit = false;
    ItemAlignTo alignTo = ItemAlignTo::None;
    engine::Ref<engine::RectNode> alignTarget;
    engine::Vector2 closingVelocity;

    void SetContentPos(const engine::Vector2& pos) { SetContentAnchoredPosition(pos); }
    void SetAlignItemIndex(int index, bool hasAnim);
    void SetForceClamp(bool flag);
    bool IsCanDrag() const;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    // 0 for a horizontal view, 1 otherwise.
    int axis() const { return horizontal() ? 0 : 1; }
    bool isDraggingView() const { return _isDragging; }
    int alignItemIndex() const { return _alignItemIndex; }
    const std::vector<float>& itemAlignEdges() const { return _itemAlignEdges; }
    float targetPos() const { return _targetPos; }
    bool isClosing() const { return _isClosing; }
    // Target position of edge index i: the content position that centres
    // the item ending at that edge on the align point.
    float TargetPosOfEdge(int i) const;

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

    // Runs the step with the movement clamped while the content fits.
    template <class F>
    void WithFitClamp(F&& step);
    virtual void OnPositionChanged(engine::Vector2 normalized);
    void SendEvent(int eventID, const UIEventValue& value);

  private:
    bool CanAlignTo() const;
    bool PrimaryAndActive(const engine::PointerEventData& data) const;
    bool PointerInViewport(const engine::PointerEventData& data) const;
    void ReadLayoutData();
    void ReCaculateTargetEdges();
    void CaculateTargetPos();
    void PredictStop();
    void Glide();
    void AlignFinish();
    void ForceClamp();
    float ContentAxisPos() const;
    void PlaceContentAxis(float p);

    int _alignItemIndex = 0;
    bool _forceClamp = false;
    ItemAlignTo _lastAlignTo = ItemAlignTo::None;
    engine::LayoutGroup* _contentLayout = nullptr;
    bool _isClosing = false;
    bool _hasClosingAnim = false;
    float _lastSize = 0;
    float _targetPos = 0;
    int _itemIndex = 0;
    std::vector<float> _itemAlignEdges;
    float _space = 0;
    float _itemSize = 0;
    engine::Vector2 _paddingSize;
    float _alignToPos = 0;
    bool _isDragging = false;
    bool _cacuTarget = false;
    bool _startAlign = true;
    engine::Subscription _valueChanged;
};

}  // namespace client
