/*
 * Turns a list of points into a flat strip of triangles that faces the camera. Render takes its
 * points from WorldPoints, which applies the node's transform and closes the loop, lets BuildStrip
 * make vertices and indices of them, and submits the result. The bounds start from the same
 * WorldPoints, so they cover the closing segment too.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    count = std::max(count, 0);
    // From points A, B a count of 4 gives A, B, B, B; a negative count empties the list.
    const Vector3 fill = points_.empty() ? Vector3() : points_.back();
    points_.resize(size_t(count), fill);
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? points_[size_t(index)] : Vector3();
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index >= 0 && index < positionCount()) points_[size_t(index)] = p;
}

int LineRenderer::GetPositions(std::span<Vector3> buffer) const {
    const size_t n = std::min(buffer.size(), points_.size());
    std::copy_n(points_.begin(), n, buffer.begin());
    return int(n);
}

void LineRenderer::SetPositions(std::span<const Vector3> points) {
    points_.assign(points.begin(), points.end());
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    std::vector<Vector3> out = points_;
    if (!useWorldSpace && node()) {
        const Matrix4x4 m = node()->localToWorldMatrix();
        for (Vector3& p : out) p = m.MultiplyPoint3x4(p);
    }
    // Two points stay open, since closing them would only retrace the one segment.
    if (loop && out.size() > 2) out.push_back(out.front());
    return out;
}

Aabb LineRenderer::bounds() const {
    Aabb box;
    // Half the larger width pads every axis, because the strip's sideways direction depends on a
    // camera that is not known here.
    const float half = std::max(std::abs(startWidth), std::abs(endWidth)) / 2;
    for (const Vector3& p : WorldPoints()) {
        box.Add(p - Vector3(half, half, half));
        box.Add(p + Vector3(half, half, half));
    }
    return box;
}

void LineRenderer::Render(const Camera& camera, Renderer& renderer) {
    std::vector<RenderVertex> vertices;
    std::vector<std::uint32_t> indices;
    const auto points = WorldPoints();
    BuildStrip(camera, points, startWidth, endWidth, startColor, endColor, vertices, indices);
    Submit(camera, renderer, vertices, indices);
}

void BuildStrip(const Camera& camera, std::span<const Vector3> points, float startWidth,
                float endWidth, const Color& startColor, const Color& endColor,
                std::vector<RenderVertex>& vertices, std::vector<std::uint32_t>& indices) {
    // One point makes no segment, and would also make n - 1 below a division by zero.
    if (points.size() < 2) return;
    const Vector3 view = camera.node()->forward();
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const float t = float(i) / float(n - 1);
        // An inner point takes its direction from its predecessor to its successor, so both
        // segments share one edge there; an end point uses its single neighbour.
        const Vector3 along = points[std::min(i + 1, n - 1)] - points[i == 0 ? 0 : i - 1];
        Vector3 side = Vector3::Cross(along, view);
        // Coinciding points, or a line running straight along the view, leave no usable cross
        // product, so a fixed up vector stands in.
        side = side.sqrMagnitude() > 1e-12f ? side.normalized() : Vector3(0, 1, 0);
        const float half = (startWidth + (endWidth - startWidth) * t) / 2;
        const Color32 c(Color::Lerp(startColor, endColor, t));
        const Vector3 a = points[i] - side * half, b = points[i] + side * half;
        vertices.push_back({a.x, a.y, a.z, c, t, 0});
        vertices.push_back({b.x, b.y, b.z, c, t, 1});
        if (i == 0) continue;
        // Point i owns vertices 2i and 2i + 1, counted from zero, so the vertex list must be empty
        // on entry. At i = 1, k is 2 and the triangles are 0, 2, 3 and 0, 3, 1.
        const auto k = std::uint32_t(2 * i);
        for (std::uint32_t idx : {k - 2, k, k + 1, k - 2, k + 1, k - 1}) indices.push_back(idx);
    }
}

}  // namespace engine
