/*
 * Offsets a node at random around its local position until a time is up or Stop clears _shake.
 * Play sets the flag and starts Run, which waits out the delay, notes the origin, jumps, and
 * writes the origin back before it ends.
 */
#include "client/behaviours/Shake.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace client {

void Shake::Play() {
    _shake = true;
    if (!target) target = node();
    StartTask(Run());
}

void Shake::Play(float strength, float rate, float time) {
    shakeStrength = strength;
    shakeRate = rate;
    shakeTime = time;
    Play();
}

void Shake::OnEnable() {
    if (playOnEnable) Play();
}

engine::Task Shake::Run() {
    if (shakeDelay > 0) co_await engine::Seconds(shakeDelay);
    engine::Node* moved = target.get();
    if (!moved) co_return;
    // With shakeTime 0, t stays at -1 and never reaches the limit, so _shake alone ends the loop.
    float t = std::abs(shakeTime) < 1e-9f ? -1.0f : 0.0f;
    const engine::Vector3 origin = moved->localPosition();
    while (true) {
        if (!target) co_return;
        if (t >= shakeTime || !_shake) {
            moved->SetLocalPosition(origin);
            co_return;
        }
        // While the game is paused, neither t nor the node moves.
        if (engine::Time::timeScale() < 1e-7f) {
            co_await engine::NextFrame();
            continue;
        }
        const bool timed = shakeRate > 1e-7f;
        if (!timed) shakeRate = engine::Time::deltaTime();
        if (shakeTime > 1e-7f) t += shakeRate * engine::Time::timeScale();
        moved->SetLocalPosition(origin +
                                engine::Vector3{random_.Range(-shakeStrength, shakeStrength),
                                                random_.Range(-shakeStrength, shakeStrength), 0});
        if (timed) {
            co_await engine::Seconds(shakeRate);
        } else {
            co_await engine::NextFrame();
        }
    }
}

}  // namespace client
