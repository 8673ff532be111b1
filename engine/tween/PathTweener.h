#pragma once

#include <functional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace engine {

// Numeric codes are stored in content. The mode says how the moved thing
// turns along the path: not at all, freely, about the up axis only (paths
// seen from above, on the XZ plane) or about the depth axis only (side
// views, on the XY plane).
enum class PathMode : int { Ignore = 0, Full3D = 1, TopDown2D = 2, Sidescroller2D = 3 };
enum class OrientType : int { None = 0, ToPath = 1 };

struct PathOptions {
    PathType type = PathType::Linear;
    int resolution = 10;
    PathMode mode = PathMode::Full3D;
    OrientType orient = OrientType::None;
    // The local axis of the moved thing that points along the path.
    Vector3 forwardAxis = Vector3::forward;
};

// A tween of a position along a path that starts where the value stands at
// the start and runs through the way points in order. The eased fraction is
// a fraction of the path's length; overshooting eases stop at the ends.
class PathTweener final : public Tween {
  public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;

    PathTweener(Getter getter, Setter setter, std::vector<Vector3> wayPoints, float duration,
                PathType type = PathType::Linear, int resolution = 10);

    const TweenPath& path() const { return path_; }

    using RotationSetter = std::function<void(const Quaternion&)>;
    // With OrientType::ToPath and a mode other than Ignore, each step also
    // sets a rotation that turns forwardAxis along the path's direction.
    void SetOrientation(PathMode mode, OrientType orient, const Vector3& forwardAxis,
                        RotationSetter setter);
    // The rotation that turns forwardAxis along direction in a mode; false
    // when the direction has nothing in the mode's plane.
    static bool Orientation(PathMode mode, const Vector3& forwardAxis, const Vector3& direction,
                            Quaternion& rotation);

  protected:
    void CaptureStart() override;
    void Apply(std::int64_t loop, double eased) override;

  private:
    Getter getter_;
    Setter setter_;
    std::vector<Vector3> wayPoints_;
    PathType type_;
    int resolution_;
    TweenPath path_;
    PathMode mode_ = PathMode::Full3D;
    OrientType orient_ = OrientType::None;
    Vector3 forwardAxis_ = Vector3::forward;
    RotationSetter rotationSetter_;
};

}  // namespace engine
