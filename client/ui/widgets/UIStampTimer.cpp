/*
 * Runs a label up or down over a fixed number of seconds. SetTimer stores the span and a clock
 * offset, OnUpdate redraws from them until the span is over, then shows the finish text and
 * notifies the module.
 */
#include "client/ui/widgets/UIStampTimer.h"

#include <algorithm>
#include <cmath>

#include "client/base/CompositeFormat.h"
#include "client/resources/Localization.h"
#include "client/ui/UIEVENT.h"
#include "client/ui/UIMod.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Clock.h"

namespace client {

std::int64_t UIStampTimer::GetTimeStamp() {
    const engine::LocalDateTime now = engine::Clock::Now();
    const double local = double(now.unixMilliseconds) / 1000.0 + now.utcOffsetMinutes * 60.0;
    return std::int64_t(std::nearbyint(local));
}

void UIStampTimer::SetTimer(int endTimeStamp, int duration, bool forward, const std::string& textID,
                            const std::string& finishTextID) {
    _endTimeStamp = endTimeStamp;
    _startTimeStamp = std::int64_t(endTimeStamp) - duration;
    // Shifts the clock so that the timer begins at its start stamp whatever the real time. With
    // end 1000, duration 60 and clock 5000, the start is 940 and the offset -4060; ten seconds
    // later now is 950, showing 10 forwards or 50 backwards.
    _timeStampOffset = _startTimeStamp - GetTimeStamp();
    _forward = forward;
    _textID = textID;
    _finishTextID = finishTextID;
    _started = true;
}

float UIStampTimer::GetCurrTime() const {
    const std::int64_t now = GetTimeStamp() + _timeStampOffset;
    // Unlike the label, this is not clamped: after the end a countdown goes negative.
    return float(_forward ? now - _startTimeStamp : _endTimeStamp - now);
}

void UIStampTimer::OnUpdate() {
    if (!_started) return;
    if (!uiMod) uiMod = GetComponentInParent<UIMod>();
    const std::int64_t now = GetTimeStamp() + _timeStampOffset;
    std::int64_t shown = 0;
    bool running = false;
    if (_forward) {
        shown = std::min(now - _startTimeStamp, _endTimeStamp - _startTimeStamp);
        running = shown < _endTimeStamp - _startTimeStamp;
    } else {
        const std::int64_t left = _endTimeStamp - now;
        shown = std::max<std::int64_t>(left, 0);
        running = left > 0;
    }
    // Hours do not wrap into days: 90061 seconds give 25, 1 and 1.
    const std::int64_t hours = shown / 3600;
    const std::int64_t minutes = shown / 60 % 60;
    const std::int64_t seconds = shown % 60;
    if (!_textID.empty())
        SetText(Localization::Get(_textID, {hours, minutes, seconds}));
    else
        SetText(CompositeFormat("{0:d2}:{1:d2}:{2:d2}", {hours, minutes, seconds}));
    if (running) return;
    // Cleared before the event, so a handler may call SetTimer again without its start being
    // undone.
    _started = false;
    if (!_finishTextID.empty()) SetText(Localization::Get(_finishTextID));
    if (uiMod) uiMod->OnEvent(UIEVENT::UITIMER_TIMERUNOUT, controlID, 0);
}

}  // namespace client
