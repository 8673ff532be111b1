#pragma once

#include <optional>
#include <string>

#include "client/ui/widgets/UIText.h"

namespace client {

class UIMod;

// A clock label counting up or down in physics steps (times in ms); sends
// UITIMER_TIMERUNOUT (value 0) when a finite duration runs out.
class UITimer : public UIText {
  public:
    std::string_view TypeName() const override { return "UITimer"; }

    engine::Ref<UIMod> uiMod;
    int controlID = 0;
    bool isAuto = false;
    bool outForward = true;
    float outFromTime = 0;
    float outDuration = -1;
    bool forward = true;
    bool isOn = false;
    float duration = -1;  // -1: endless
    float fromTime = 0;
    float curDuration = 0;

    // A null textID keeps the current one.
    void SetTimer(float from, float duration, bool forward,
                  const std::optional<std::string>& textID);
    void Begin() { isOn = true; }
    void Pause() { isOn = false; }
    float GetCurrTime() const;
    void SetTimeText(float time, const std::optional<std::string>& textID);

    // "{0:d2}:{1:d2}:{2:d2}" of a time in milliseconds.
    static std::string ClockText(double milliseconds);

  protected:
    void OnEnable() override;
    void OnFixedUpdate() override;

  private:
    std::string _textID;
};

}  // namespace client
