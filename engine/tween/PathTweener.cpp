/*
 * Moves a value along a path and can turn the moved thing to face its direction. CaptureStart
 * builds the path from the current value and the way points, so it has to run before Apply. Apply
 * then samples the path at the eased fraction, writes the position and, if SetOrientation asked
 * for it, derives a rotation through Orientation.
 */
#include "engine/tween/PathTweener.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

PathTweener::PathTweener(Getter getter, Setter setter, std::vector<Vector3> wayPoints,
                         float duration, PathType type, int resolution)
    : Tween(duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      wayPoints_(std::move(wayPoints)),
      type_(type),
      resolution_(resolution) {}

void PathTweener::SetOrientation(PathMode mode, OrientType orient, const Vector3& forwardAxis,
                                 RotationSetter setter) {
    mode_ = mode;
    orient_ = orient;
    forwardAxis_ = forwardAxis;
    rotationSetter_ = std::move(setter);
}

bool PathTweener::Orientation(PathMode mode, const Vector3& forwardAxis, const Vector3& direction,
                              Quaternion& rotation) {
    // Signed angle in degrees from a to b in a plane given by two of its axes.
    auto turn = [](float ax, float ay, float bx, float by) {
        // The difference can leave the range -180 to 180: from 170 to -170 it is -340, the same
        // rotation as 20.
        return (std::atan2(by, bx) - std::atan2(ay, ax)) * Mathf::Rad2Deg;
    };
    // Compared with squared lengths, so it stands for a length of 1e-6.
    constexpr float kTiny = 1e-12f;
    switch (mode) {
        case PathMode::Ignore:
            return false;
        case PathMode::Full3D:
            if (direction.sqrMagnitude() < kTiny) return false;
            // The inverse cancels forwardAxis's own look rotation before the one for direction
            // applies.
            rotation = Quaternion::LookRotation(direction) *
                       Quaternion::Inverse(Quaternion::LookRotation(forwardAxis));
            return true;
        case PathMode::TopDown2D:
            // Turning about +y takes +z towards +x.
            if (direction.x * direction.x + direction.z * direction.z < kTiny) return false;
            // z is passed as the first axis: from +z to +x gives atan2(1, 0) - atan2(0, 1), or 90
            // degrees.
            rotation = Quaternion::AngleAxis(
                turn(forwardAxis.z, forwardAxis.x, direction.z, direction.x), Vector3::up);
            return true;
        case PathMode::Sidescroller2D:
            if (direction.x * direction.x + direction.y * direction.y < kTiny) return false;
            rotation = Quaternion::AngleAxis(
                turn(forwardAxis.x, forwardAxis.y, direction.x, direction.y), Vector3::forward);
            return true;
    }
    return false;
}

void PathTweener::CaptureStart() {
    std::vector<Vector3> points{getter_()};
    // Copied, not moved, so wayPoints_ stays intact for another capture.
    points.insert(points.end(), wayPoints_.begin(), wayPoints_.end());
    path_ = TweenPath(std::move(points), type_, resolution_);
}

void PathTweener::Apply(std::int64_t loop, double eased) {
    Vector3 value = path_.PointAt(float(eased));
    // Incremental loops carry on from where the previous one ended.
    if (GetLoopType() == LoopType::Incremental && loop > 0) {
        // For a path from x = 2 to x = 5, loop 2 adds 6 and starts at 8, where loop 1 ended.
        value += (path_.last() - path_.first()) * float(loop);
    }
    setter_(value);
    if (orient_ != OrientType::ToPath || !rotationSetter_) return;
    Quaternion rotation;
    // Without a usable direction the setter is not called, so the previous rotation stays.
    if (Orientation(mode_, forwardAxis_, path_.DirectionAt(float(eased)), rotation))
        rotationSetter_(rotation);
}

}  // namespace engine
