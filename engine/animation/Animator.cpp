/*
 * Moves a clip's time forward each frame and sends the events passed on the way to the receivers
 * on the same object. Play rewinds, OnUpdate advances and Fire picks the events between the old
 * and new time.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

void Animator::Play() {
    started_ = true;
    playing_ = bool(clip);
    time_ = 0;
}

void Animator::OnStart() {
    // A Play() made before the first frame is not restarted.
    if (!started_) Play();
}

void Animator::OnUpdate() {
    if (!playing_ || !clip) return;
    const float from = time_;
    time_ = std::min(time_ + Time::deltaTime(), clip->length());
    const bool ended = time_ >= clip->length();
    // Events at the very end still fire in the frame that reaches it.
    Fire(from, ended ? time_ + 1e-4f : time_);
    if (ended) playing_ = false;
}

void Animator::Fire(float from, float to) {
    const auto& events = clip->document().root().value("events", nlohmann::json::array());
    std::vector<std::string> due;
    for (const auto& event : events) {
        if (!event.is_object()) continue;
        const float at = event.value("time", 0.0f);
        // The range leaves out its start so that no event fires twice in a row; an event at 0
        // therefore needs this extra case on the first step.
        const bool first = from == 0 && at <= 0;
        if ((first || at > from) && at <= to) due.push_back(event.value("functionName", ""));
    }
    for (const auto& name : due) {
        for (const auto& component : sceneObject()->components()) {
            if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(component.get())) {
                receiver->OnAnimationEvent(name);
            }
        }
    }
}

}  // namespace engine
