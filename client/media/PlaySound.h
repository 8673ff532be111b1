#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/ui/events/EventHandlers.h"

namespace client {

// Plays a sound id at one moment of its object's life: 0 created, 1 enabled,
// 2 started, 3 disabled, 4 clicked, 5 press begun, 6 press released, 7 an
// animation event through OnTriggerAnim.
class PlaySound : public engine::Behaviour,
                  public engine::IPointerClickHandler,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler {
  public:
    std::string_view TypeName() const override { return "PlaySound"; }

    int trigger = 1;
    std::string soundSn;
    float delayTime = 0;
    std::string moduleName;  // empty: the nearest module handle's

    void Play(int code);
    void OnTriggerAnim(const std::string& sn);

    void OnPointerClick(engine::PointerEventData&) override { Play(4); }
    void OnPointerDown(engine::PointerEventData&) override { Play(5); }
    void OnPointerUp(engine::PointerEventData&) override { Play(6); }

  protected:
    void OnCreate() override { Play(0); }
    void OnEnable() override { Play(1); }
    void OnStart() override { Play(2); }
    void OnDisable() override { Play(3); }

  private:
    // The nearest module handle's name when none is set; logged when there is none.
    void ResolveModule();
};

}  // namespace client
