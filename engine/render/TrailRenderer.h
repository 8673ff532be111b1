#pragma once

#include <deque>

#include "engine/math/Color.h"
#include "engine/render/RendererComponent.h"

namespace engine {

// Records its node's world position each frame and keeps those younger than
// time seconds (scaled time), drawn as a strip from the newest (startWidth)
// to the oldest (endWidth).
class TrailRenderer : public RendererComponent {
  public:
    std::string_view TypeName() const override { return "TrailRenderer"; }

    float time = 5;
    float startWidth = 1;
    float endWidth = 0;
    Color startColor = Color::white;
    Color endColor = Color::white;
    // Records closer than this to the last one are not kept.
    float minVertexDistance = 0.1f;

    void Clear() { points_.clear(); }
    int positionCount() const { return int(points_.size()); }
    // Oldest first.
    Vector3 GetPosition(int index) const;

    Aabb bounds() const override;
    void Render(const Camera& camera, Renderer& renderer) override;

  protected:
    void OnLateUpdate() override;

  private:
    struct Record {
        Vector3 position;
        float age = 0;
    };
    std::deque<Record> points_;
};

}  // namespace engine
