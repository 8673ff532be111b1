#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/events/EventHandlers.h"

namespace client {

class UIMod;

// Counts up while held, faster the longer it is held (speedCurve: counts
// per second over the time since counting began), reporting each rise as
// UIPRESSCOUNTER_PRESS; a release before the first count, without a drag,
// is UIPRESSCOUNTER_CLICK.
class UIPressCounter : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
  public:
    std::string_view TypeName() const override { return "UIPressCounter"; }

    // 2, 3, 5, 9, 17 counts per second, one second each, with 20 ms ramps.
    static engine::AnimationCurve DefaultSpeedCurve();

    engine::Ref<UIMod> uiMod;
    int controlID = 0;
    float beginCountTime = 0;
    engine::AnimationCurve speedCurve = DefaultSpeedCurve();
    int maxCount = 0;
    int counter = 0;
    float process = 0;
    float mPressedTime = 0;
    bool mPressed = false;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

  protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
};

}  // namespace client
