/*
 * Turns a list of points into a polyline that can be read by distance travelled. The constructor
 * samples the curve, or takes the points as they are, and stores the running length at each
 * sample. PointAt and DirectionAt search those lengths, so equal fractions cover equal distances
 * however the points are spaced.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace engine {

namespace {

Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                   float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend between them.
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

std::vector<Vector3> SampleCatmullRom(const std::vector<Vector3>& points, int resolution) {
    const size_t n = points.size();
    // Mirrored neighbours beyond the ends keep the end segments from bending back.
    auto at = [&](std::ptrdiff_t i) {
        if (i < 0) return 2.0f * points[0] - points[1];
        if (size_t(i) >= n) return 2.0f * points[n - 1] - points[n - 2];
        return points[size_t(i)];
    };
    std::vector<Vector3> samples{points.front()};
    for (size_t i = 0; i + 1 < n; ++i) {
        const auto s = std::ptrdiff_t(i);
        for (int k = 1; k <= resolution; ++k) {
            if (k == resolution) {
                // Copies the point itself, so the path passes through it without rounding.
                samples.push_back(points[i + 1]);
                continue;
            }
            samples.push_back(
                CatmullRom(at(s - 1), at(s), at(s + 1), at(s + 2), float(k) / float(resolution)));
        }
    }
    return samples;
}

}  // namespace

TweenPath::TweenPath(std::vector<Vector3> points, PathType type, int resolution) {
    if (type == PathType::CatmullRom && points.size() >= 2) {
        samples_ = SampleCatmullRom(points, std::max(resolution, 1));
    } else {
        samples_ = std::move(points);
    }
    lengths_.reserve(samples_.size());
    float total = 0.0f;
    for (size_t i = 0; i < samples_.size(); ++i) {
        if (i > 0) total += Vector3::Distance(samples_[i - 1], samples_[i]);
        lengths_.push_back(total);
    }
}

Vector3 TweenPath::DirectionAt(float fraction) const {
    if (samples_.size() < 2 || Length() <= 0.0f) return Vector3::zero;
    const float distance = std::clamp(fraction, 0.0f, 1.0f) * Length();
    size_t i =
        size_t(std::upper_bound(lengths_.begin(), lengths_.end(), distance) - lengths_.begin());
    // At fraction 1 the search runs off the end and is pulled back to the last piece. With lengths
    // 0, 4, 4 that piece is empty, and the search steps back to piece 1.
    i = std::clamp(i, size_t(1), samples_.size() - 1);
    // Points given twice make pieces of no length: look past them.
    while (i + 1 < samples_.size() && lengths_[i] <= lengths_[i - 1]) ++i;
    while (i > 1 && lengths_[i] <= lengths_[i - 1]) --i;
    return (samples_[i] - samples_[i - 1]).normalized();
}

Vector3 TweenPath::PointAt(float fraction) const {
    if (samples_.empty()) return Vector3::zero;
    if (fraction <= 0.0f) return samples_.front();
    if (fraction >= 1.0f || Length() <= 0.0f) return samples_.back();
    const float distance = fraction * Length();
    const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    const size_t i = size_t(it - lengths_.begin());
    if (i >= samples_.size()) return samples_.back();
    const float piece = lengths_[i] - lengths_[i - 1];
    // With lengths 0, 2, 8 and fraction 0.5, the distance is 4, i is 2, the piece is 6 long and t
    // is 1/3.
    const float t = piece > 0.0f ? (distance - lengths_[i - 1]) / piece : 1.0f;
    return Vector3::LerpUnclamped(samples_[i - 1], samples_[i], t);
}

}  // namespace engine
