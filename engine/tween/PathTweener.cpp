#include "engine/tween/PathTweener.h"

namespace engine {

PathTweener::PathTweener(Getter getter, Setter setter, std::vector<Vector3> wayPoints,
                         float duration, PathType type, int resolution)
    : Tween(duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      wayPoints_(std::move(wayPoints)),
      type_(type),
      resolution_(resolution) {}

void PathTweener::CaptureStart() {
    std::vector<Vector3> points{getter_()};
    points.insert(points.end(), wayPoints_.begin(), wayPoints_.end());
    path_ = TweenPath(std::move(points), type_, resolution_);
}

void PathTweener::Apply(std::int64_t loop, double eased) {
    Vector3 value = path_.PointAt(float(eased));
    // Incremental loops carry on from where the previous one ended.
    if (GetLoopType() == LoopType::Incremental && loop > 0) {
        value += (path_.last() - path_.first()) * float(loop);
    }
    setter_(value);
}

}  // namespace engine
