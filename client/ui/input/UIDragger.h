#pragma once

#include <string>
#include <string_view>

#include "client/ui/UIEventValue.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine {
class Node;
class SceneObject;
}  // namespace engine

namespace client {

class UIMod;
class UIDropper;

enum class Navigation { follow = 0, offset = 1 };

// Drags a node with the pointer, reporting UIDRAG (phase 0 begin, 3 move,
// 2 at the move limit, 1 end), entering and leaving droppers of dropperTag
// (UIDRAG_ENTER / UIDRAG_EXIT), and drops on any dropper (UIDROP).
class UIDragger : public engine::Behaviour,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
  public:
    std::string_view TypeName() const override { return "UIDragger"; }

    engine::Ref<UIMod> uiMod;
    int controlID = 0;
    Navigation navigation = Navigation::follow;
    float scale = 1;
    engine::Vector2 moveLimit;  // zero: no limit
    engine::Vector2 offset;
    engine::Ref<engine::Node> dragObj;  // unset: this element
    bool dragEventOn = false;
    bool checkDropper = false;
    bool isDragValid = false;
    std::string dropperTag;
    bool canDrag = true;
    bool normalization = false;
    // [0] phase or dropper id, [1] start point, [2] pointer point, [3] dropped.
    UIEventValue::Array value{0, engine::Vector3{}, engine::Vector3{}, 0};

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

  protected:
    void OnStart() override;

  private:
    engine::Vector3 WorldPoint(const engine::PointerEventData& data) const;
    // The element under the pointer other than the dragged one.
    engine::SceneObject* ElementUnder(const engine::PointerEventData& data) const;
    void CheckDropper(engine::SceneObject* under);
    void Raise(int eventID);
    bool HasMoveLimit() const { return moveLimit.x != 0 || moveLimit.y != 0; }

    engine::Vector3 _dragObjStartPos;
    engine::Vector3 _startPos;
    engine::Ref<engine::SceneObject> _lastGo;
    engine::Ref<UIDropper> _lastDropper;
};

}  // namespace client
