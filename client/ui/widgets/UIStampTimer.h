#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace client {

class UIMod;

// A clock label towards (or from) a moment in whole seconds on the local
// clock; sends UITIMER_TIMERUNOUT (value 0) when it stops.
class UIStampTimer : public engine::Text {
  public:
    std::string_view TypeName() const override { return "UIStampTimer"; }

    engine::Ref<UIMod> uiMod;
    int controlID = 0;

    void SetTimer(int endTimeStamp, int duration, bool forward, const std::string& textID,
                  const std::string& finishTextID);
    // Seconds since 1970-01-01 00:00:00 of the local clock, rounded half to even.
    static std::int64_t GetTimeStamp();
    float GetCurrTime() const;

  protected:
    void OnUpdate() override;

  private:
    std::string _textID;
    std::string _finishTextID;
    std::int64_t _timeStampOffset = 0;
    std::int64_t _startTimeStamp = 0;
    std::int64_t _endTimeStamp = 0;
    bool _forward = false;
    bool _started = false;
};

}  // namespace client
