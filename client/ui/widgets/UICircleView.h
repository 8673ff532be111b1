#pragma once

#include <deque>
#include <string_view>
#include <vector>

#include "client/ui/UIEventValue.h"
#include "engine/base/Listeners.h"
#include "engine/base/Subscription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/events/EventHandlers.h"

namespace client {

class UIScrollView;

// A carousel: entries (from 1) at equal angular steps on a circle seen
// edge-on; the entry nearest alignAngle is selected. A drag turns the
// circle, the release glides to the nearest step in the physics step. Only
// entries within viewRange have item objects (151 on a new index, 152 on a
// new selection).
class UICircleView : public engine::Behaviour,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
  public:
    struct Item {
        engine::Ref<engine::RectNode> rectTrans;
        int index = -1;
        float angle = 0;
        float localAngle = 0;
    };

    std::string_view TypeName() const override { return "UICircleView"; }

    engine::Ref<UIScrollView> scrollView;
    engine::Ref<engine::SceneObject> itemGo;
    float dragSpeed = 10;
    float alignSpeed = 10;
    float alignAngle = 270;
    float stepAngle = 30;
    float radius = 580;
    float scaleAttenA = 20;
    float scaleAttenB = 2;
    engine::Vector2 viewRange{210, 330};
    int dataCount = 0;
    int currIndex = 0;
    bool isDraging = false;
    bool isMoving = false;
    bool isLoop = false;
    float worldAngle = 0;
    float targetWolrdAngle = 0;

    void MoveToIndex(int index);
    void SetDataCount(int num, bool loop);
    const Item* GetAlignItem() const;
    int GetAlignIndex() const;
    const std::deque<Item>& renderItems() const { return _renderItems; }
    size_t cachedCount() const { return _cacheItems.size(); }
    engine::Listeners<>& onPosAndScaleUpdate() { return _onPosAndScaleUpdate; }

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

  private:
    void CheckSettings();
    void RefreshList();
    bool RefreshStep();
    void UpdatePosAndScale();
    Item TakeItem();
    void Pool(Item item);
    void PoolAll();
    void AssignIndex(Item& item, int index);
    void Send(int eventID, const UIEventValue& value);

    std::deque<Item> _renderItems;
    std::vector<Item> _cacheItems;
    bool _needCheckNextMin = true;
    bool _needCheckNextMax = true;
    float _dragBeginWorldAngle = 0;
    float _dragLeftLimit = 0;
    float _dragRightLimit = 0;
    bool _stepErrorLogged = false;
    bool _rangeErrorLogged = false;
    engine::Listeners<> _onPosAndScaleUpdate;
};

// A connector between one carousel item (parent) and another (target),
// resized whenever the circle view moves.
class UICircleView_LinkLine : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "UICircleView_LinkLine"; }

    engine::Ref<engine::RectNode> parent;
    engine::Ref<engine::RectNode> target;
    engine::Ref<UICircleView> circleView;

    void SetLink(engine::Ref<engine::RectNode> to) { target = to; }
    void ClearLink() { target = {}; }
    void UpdateSize();

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    void Setup();
    engine::RectNode* _rectTrans = nullptr;
    engine::Subscription _moved;
};

}  // namespace client
