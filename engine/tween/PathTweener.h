#pragma once

#include <functional>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace engine {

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
};

}  // namespace engine
