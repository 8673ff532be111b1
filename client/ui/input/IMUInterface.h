#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Node;
}

namespace client {

// How strongly one kind of motion follows the tilt.
struct SetUp {
    float change = 1;   // per second, towards the target
    float recover = 1;  // per second, of the counter-moving node
    float maxValue = 10;
    engine::Vector3 ratio{1, 1, 1};
    float recoverLerp = 0.1f;  // kept for the layouts; not read
};

// Which axes follow the tilt.
struct SetVector {
    bool posx = true;
    bool posy = true;
    bool posz = true;
};

// Tilts and shifts changeTarget with the accelerometer (a parallax), and
// moves recoverTarget, when set, the opposite way. Runs after the updates.
class IMUInterface : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "IMUInterface"; }

    engine::Ref<engine::Node> changeTarget;
    engine::Ref<engine::Node> recoverTarget;
    bool rotaionEnable = false;
    bool positionEnable = false;
    SetUp setUpRotation;
    SetUp setUpPostion;
    SetVector setUpRotVector;
    SetVector setUpPosVector;

    const engine::Vector3& targetRotation() const { return _targetRotation; }
    const engine::Vector3& targetPos() const { return _targetPos; }

  protected:
    void OnLateUpdate() override;

  private:
    void UpdateTargets(const engine::Vector3& a);

    engine::Vector3 _targetRotation;
    engine::Vector3 _targetPos;
};

}  // namespace client
