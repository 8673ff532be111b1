/*
 * Moves a node along a direction by a sine wave that one task, Swing, advances each frame. Play
 * draws the range, stores the rest position and replaces a running task; Stop cancels the task and
 * restores that position. Swing clears _task itself when it ends, so a later Stop leaves the node
 * alone.
 */
#include "client/behaviours/Elastic.h"

#include <cmath>
#include <numbers>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

namespace client {

engine::Node* Elastic::moved() const {
    return target ? target.get() : node();
}

void Elastic::Play() {
    Play(moved()->localPosition());
}

void Elastic::Play(const engine::Vector3& originPos) {
    _currRange = range + random_.Range(0, rangeRandom);
    _originPos = originPos;
    if (_task.running()) StopTask(_task);
    _task = StartTask(Swing());
}

void Elastic::Stop() {
    if (!_task.running()) return;
    StopTask(_task);
    _task = {};
    moved()->SetLocalPosition(_originPos);
}

// One random value turns all three axes together: with a disturbance of 10 degrees, 0.75 gives -10
// + 20 * 0.75 = 5.
engine::Vector3 Elastic::GetDisturedDir() {
    if (disturbance == engine::Vector3::zero) return direction;
    const float r = random_.value();
    const engine::Vector3 euler = -disturbance + (disturbance * 2.0f) * r;
    return engine::Quaternion::Euler(euler) * direction;
}

void Elastic::OnEnable() {
    if (playOnEnable) Play();
}

void Elastic::OnDisable() {
    Stop();
}

engine::Task Elastic::Swing() {
    float a = _currRange;
    engine::Node* swung = moved();
    // The Ref shows when the node is gone, which the raw pointer cannot.
    const engine::Ref<engine::Node> held = swung;
    const engine::Vector3 base = swung->localPosition();
    engine::Vector3 dir = GetDisturedDir();
    float t = 0;
    // Seconds of one swing: duration 1 and times 8 give 0.125.
    float length = duration / times;
    float s = 0;
    if (delay > 0) {
        while (t < delay) {
            t += engine::Time::deltaTime();
            co_await engine::NextFrame();
        }
    }
    if (duration != 0) {
        length = duration / times;
    } else {
        length = times;
        decayStartTime = 0;
    }
    t = 0;
    constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
    while (true) {
        if (!held) {  // the target was destroyed under the swing
            _task = {};
            co_return;
        }
        if (duration != 0 && t >= duration) {
            swung->SetLocalPosition(_originPos);
            _task = {};
            co_return;
        }
        float phase = 0;
        // The remainder carries over, so swings keep their average length across uneven frames.
        if (s > length) {
            s -= length;
            dir = GetDisturedDir();
        } else {
            phase = s / length * kTau;
        }
        swung->SetLocalPosition(base + dir.normalized() * (std::sin(phase) * a));
        // Linear fade: with decayStartTime 0 and duration 1, t = 0.25 leaves 0.75 of _currRange.
        if (duration != 0 && t >= decayStartTime) {
            a = (1 - (t - decayStartTime) / (duration - decayStartTime)) * _currRange;
        }
        if (duration != 0) t += engine::Time::deltaTime();
        s += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

}  // namespace client
