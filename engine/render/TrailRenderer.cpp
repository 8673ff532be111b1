/*
 * Records where the node has been and draws the path as a strip that fades out by age.
 * OnLateUpdate maintains the records, oldest at the front, and bounds and Render read them.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? points_[size_t(index)].position : Vector3();
}

void TrailRenderer::OnLateUpdate() {
    const float dt = Time::deltaTime();
    // Records are appended in time order, so the oldest is at the front and expiry need only look
    // there.
    for (Record& r : points_) r.age += dt;
    while (!points_.empty() && points_.front().age > time) points_.pop_front();
    const Vector3 here = node()->position();
    // Squared lengths avoid a root: a distance of 0.1 is tested as 0.01. An empty trail takes a
    // point even if the node stands still.
    if (points_.empty() ||
        (here - points_.back().position).sqrMagnitude() >= minVertexDistance * minVertexDistance) {
        points_.push_back({here, 0});
    }
}

Aabb TrailRenderer::bounds() const {
    Aabb box;
    // Padding each point on all axes by half the larger width covers the strip whichever way it
    // turns; widths 1 and 0 give 0.5.
    const float half = std::max(std::abs(startWidth), std::abs(endWidth)) / 2;
    for (const Record& r : points_) {
        box.Add(r.position - Vector3(half, half, half));
        box.Add(r.position + Vector3(half, half, half));
    }
    return box;
}

void TrailRenderer::Render(const Camera& camera, Renderer& renderer) {
    std::vector<Vector3> newestFirst;
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        newestFirst.push_back(it->position);
    std::vector<RenderVertex> vertices;
    std::vector<std::uint32_t> indices;
    BuildStrip(camera, newestFirst, startWidth, endWidth, startColor, endColor, vertices, indices);
    Submit(camera, renderer, vertices, indices);
}

}  // namespace engine
