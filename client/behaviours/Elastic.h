#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"

namespace engine {
class Node;
}

namespace client {

// Swings a node back and forth along a direction with a sine wave whose
// range may decay, then puts it back where it was.
class Elastic : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "Elastic"; }

    engine::Ref<engine::Node> target;  // unset: the own node
    bool playOnEnable = false;
    engine::Vector3 direction{0, 1, 0};
    engine::Vector3 disturbance;  // Euler degrees of random turn per swing
    float delay = 0;
    float duration = 1;  // 0: endless
    float decayStartTime = 0;
    float times = 8;  // swings in duration; with duration 0 the seconds of one swing
    float range = 1;
    float rangeRandom = 0;
    engine::Vector3 _originPos;
    float _currRange = 0;
    engine::TaskHandle _task;

    void Play();
    void Play(const engine::Vector3& originPos);
    void Stop();
    engine::Vector3 GetDisturedDir();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Node* moved() const;
    engine::Task Swing();

    engine::Random random_;
};

}  // namespace client
