#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine {
class SceneObject;
}

namespace client {

class UIMod;

// Classifies a drag by its first step as horizontal (1) or vertical (2) and
// hands begin, steps and end to horDragger or vicDragger (two nested scroll
// views, say), reporting DRAGSENSOR_BEGIN / _ON / _END. The two kinds differ
// in the order of the begin report and what a step reports.
class DragSensorBase : public engine::Behaviour,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
  public:
    engine::Ref<UIMod> uiMod;
    int controlID = 0;
    bool enableOnDragEvent = false;
    float dragThreshold = 1;
    engine::Ref<engine::SceneObject> vicDragger;
    engine::Ref<engine::SceneObject> horDragger;
    bool isDragValid = false;
    int dragType() const { return _dragType; }

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

  protected:
    void OnStart() override;
    virtual bool ReportsBeforeForwarding() const = 0;
    virtual engine::Vector2 StepValue(const engine::PointerEventData& data) const = 0;

  private:
    engine::SceneObject* Receiver() const;

    int _dragType = 0;
};

// Reports each step's pointer movement; forwards the begin before reporting it.
class UIDragSensor : public DragSensorBase {
  public:
    std::string_view TypeName() const override { return "UIDragSensor"; }

  protected:
    bool ReportsBeforeForwarding() const override { return false; }
    engine::Vector2 StepValue(const engine::PointerEventData& data) const override;
};

// Reports each step's pointer position; reports the begin before forwarding it.
class UIDragSensorByPos : public DragSensorBase {
  public:
    std::string_view TypeName() const override { return "UIDragSensorByPos"; }

  protected:
    bool ReportsBeforeForwarding() const override { return true; }
    engine::Vector2 StepValue(const engine::PointerEventData& data) const override;
};

}  // namespace client
