#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"

namespace engine {
class Node;
}

namespace client {

// Jumps a node to random offsets in its xy plane at a fixed rate, then puts
// it back. Every Play starts one more task; Stop ends them all at their next jump.
class Shake : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "Shake"; }

    engine::Ref<engine::Node> target;  // unset: the own node when played
    bool playOnEnable = false;
    float shakeDelay = 0;
    float shakeStrength = 10;
    float shakeRate = 0.1f;  // seconds of game time between jumps
    float shakeTime = 0;     // 0: until stopped
    bool _shake = false;

    void Play();
    void Play(float strength, float rate, float time);
    void Stop() { _shake = false; }

  protected:
    void OnEnable() override;

  private:
    engine::Task Run();

    engine::Random random_;
};

}  // namespace client
