/*
 * Times a press and turns it into counts. OnPointerDown resets the counters and opens the press,
 * OnUpdate adds to them while mPressed holds, and OnPointerUp closes it. OnDisable closes it too,
 * so a release that comes later sends no click.
 */
#include "client/ui/input/UIPressCounter.h"

#include <cmath>

#include "client/ui/UIEVENT.h"
#include "client/ui/UIMod.h"
#include "engine/core/Time.h"
#include "engine/ui/events/PointerEventData.h"

namespace client {

engine::AnimationCurve UIPressCounter::DefaultSpeedCurve() {
    std::vector<engine::Keyframe> keys;
    const float rates[] = {2, 3, 5, 9, 17};
    for (int i = 0; i < 5; ++i) {
        keys.push_back({.time = float(i), .value = rates[i]});
        keys.push_back({.time = float(i) + 0.98f, .value = rates[i]});
    }
    return engine::AnimationCurve(std::move(keys));
}

void UIPressCounter::OnStart() {
    if (!uiMod) uiMod = GetComponentInParent<UIMod>();
}

void UIPressCounter::OnPointerDown(engine::PointerEventData&) {
    if (!uiMod || !uiMod->InputValid()) return;
    process = 0;
    mPressedTime = 0;
    mPressed = true;
    counter = 0;
}

void UIPressCounter::OnPointerUp(engine::PointerEventData& data) {
    if (!mPressed) return;
    mPressed = false;
    if (counter == 0 && !data.dragging && uiMod)
        uiMod->OnEvent(UIEVENT::UIPRESSCOUNTER_CLICK, controlID, {});
}

void UIPressCounter::OnUpdate() {
    if (!mPressed) return;
    const float dt = engine::Time::deltaTime();
    mPressedTime += dt;
    if (mPressedTime < beginCountTime || maxCount <= 0) return;
    // process keeps the fraction between frames: at 2 counts per second and frames of 0.25 s it
    // reaches 1 on the second frame. A long frame can raise counter by several with a single
    // event.
    process += speedCurve.Evaluate(mPressedTime - beginCountTime) * dt;
    const int now = int(std::floor(process));
    if (now == counter) return;
    counter = now;
    if (uiMod) uiMod->OnEvent(UIEVENT::UIPRESSCOUNTER_PRESS, controlID, {});
}

void UIPressCounter::OnDisable() {
    mPressed = false;
}

}  // namespace client
