#pragma once

#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/RendererComponent.h"

namespace engine {

// A strip through points, its width running from startWidth to endWidth,
// turned to face the camera. Points are world positions, or local to the
// node with useWorldSpace off; loop joins the last point to the first.
class LineRenderer : public RendererComponent {
  public:
    LineRenderer() { SkipFrameCalls(); }
    std::string_view TypeName() const override { return "LineRenderer"; }

    int positionCount() const { return int(points_.size()); }
    // Grows with copies of the last point (or the origin), shrinks from the end.
    void SetPositionCount(int count);
    // An index outside the points reads the origin and writes nothing.
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& p);
    // Copies at most the buffer's size; returns the count copied.
    int GetPositions(std::span<Vector3> buffer) const;
    void SetPositions(std::span<const Vector3> points);

    float startWidth = 1;
    float endWidth = 1;
    Color startColor = Color::white;
    Color endColor = Color::white;
    bool useWorldSpace = true;
    bool loop = false;

    Aabb bounds() const override;
    void Render(const Camera& camera, Renderer& renderer) override;

  protected:
    // The points in world space, in drawing order (a loop repeats the first).
    std::vector<Vector3> WorldPoints() const;

  private:
    std::vector<Vector3> points_;
};

// Builds the camera-facing strip through world points.
void BuildStrip(const Camera& camera, std::span<const Vector3> points, float startWidth,
                float endWidth, const Color& startColor, const Color& endColor,
                std::vector<RenderVertex>& vertices, std::vector<std::uint32_t>& indices);

}  // namespace engine
