#include "client/ui/widgets/UITimer.h"

#include <cmath>

#include "client/base/CompositeFormat.h"
#include "client/resources/Localization.h"
#include "client/ui/UIEVENT.h"
#include "client/ui/UIMod.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace client {

std::string UITimer::ClockText(double milliseconds) {
    const double s = milliseconds / 1000.0;
    const auto hours = std::int64_t(s / 3600);
    const auto minutes = std::int64_t(std::fmod(s / 60, 60));
    const auto seconds = std::int64_t(std::fmod(s, 60));
    return CompositeFormat("{0:d2}:{1:d2}:{2:d2}", {hours, minutes, seconds});
}

void UITimer::SetTimeText(float time, const std::optional<std::string>& id) {
    if (id) _textID = *id;
    const std::string clock = ClockText(time);
    if (!_textID.empty())
        SetBase(Localization::Get(_textID, {clock}));
    else
        SetBase(clock);
}

void UITimer::SetTimer(float from, float length, bool countUp,
                       const std::optional<std::string>& id) {
    fromTime = from;
    duration = length;
    forward = countUp;
    curDuration = 0;
    SetTimeText(from, id);
    isOn = true;
}

float UITimer::GetCurrTime() const {
    return forward ? fromTime + curDuration : fromTime - curDuration;
}

void UITimer::OnEnable() {
    UIText::OnEnable();
    if (!uiMod) uiMod = GetComponentInParent<UIMod>();
    if (isAuto) {
        _textID.clear();
        SetTimer(outFromTime, outDuration, outForward, std::nullopt);
    }
}

void UITimer::OnFixedUpdate() {
    if (!isOn) return;
    curDuration += engine::Time::fixedDeltaTime() * 1000.0f;
    if (duration == -1 || curDuration < duration) {
        SetTimeText(GetCurrTime(), std::nullopt);
        return;
    }
    isOn = false;
    if (uiMod) uiMod->OnEvent(UIEVENT::UITIMER_TIMERUNOUT, controlID, 0);
}

}  // namespace client
