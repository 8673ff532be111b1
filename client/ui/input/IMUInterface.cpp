/*
 * Turns the accelerometer reading into a target rotation and position, then eases changeTarget
 * towards them each late update. The optional recoverTarget is eased towards the opposite of where
 * changeTarget stands after its step.
 */
#include "client/ui/input/IMUInterface.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"

namespace client {

// An axis that is switched off keeps its last target value; it is not reset.
void IMUInterface::UpdateTargets(const engine::Vector3& a) {
    if (rotaionEnable) {
        const SetUp& r = setUpRotation;
        const SetVector& on = setUpRotVector;
        // The axes cross over: a.y drives x and a.x drives y. With a.y = 0.5, maxValue 10 and
        // ratio 1, x becomes 5.
        if (on.posx) _targetRotation.x = a.y * r.maxValue * r.ratio.x;
        if (on.posy) _targetRotation.y = -(a.x * r.maxValue * r.ratio.y);
        if (on.posz) _targetRotation.z = -(a.z * r.maxValue * r.ratio.z);
    }
    if (positionEnable) {
        const SetUp& p = setUpPostion;
        const SetVector& on = setUpPosVector;
        if (on.posx) _targetPos.x = a.x * p.ratio.x * p.maxValue;
        if (on.posy) _targetPos.y = a.y * p.ratio.y * p.maxValue;
        if (on.posz) _targetPos.z = -(a.z * p.ratio.z * p.maxValue);
    }
}

void IMUInterface::OnLateUpdate() {
    // Without changeTarget nothing moves, recoverTarget included.
    engine::Node* change = changeTarget.get();
    if (!change) return;
    UpdateTargets(engine::Input::acceleration());
    // Scales each step to the frame: at 0.02 seconds and a change of 1, a step covers 2% of the
    // remaining way.
    const float t = engine::Time::deltaTime();
    if (rotaionEnable) {
        change->SetLocalRotation(engine::Quaternion::Slerp(
            change->localRotation(), engine::Quaternion::Euler(_targetRotation),
            t * setUpRotation.change));
    }
    if (positionEnable) {
        change->SetLocalPosition(
            engine::Vector3::Lerp(change->localPosition(), _targetPos, t * setUpPostion.change));
    }
    engine::Node* recover = recoverTarget.get();
    if (!recover) return;
    // Towards the mirror of the changed node, by the same kind of step.
    if (rotaionEnable) {
        recover->SetLocalRotation(engine::Quaternion::Slerp(
            recover->localRotation(), engine::Quaternion::Inverse(change->localRotation()),
            t * setUpRotation.recover));
    }
    if (positionEnable) {
        recover->SetLocalPosition(engine::Vector3::Lerp(
            recover->localPosition(), -change->localPosition(), t * setUpPostion.recover));
    }
}

}  // namespace client
