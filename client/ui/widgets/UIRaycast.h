#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {
class PolygonCollider2D;
}

namespace client {

// An invisible hit area: its mesh is always empty, yet it takes pointer hits
// on its rectangle.
class UIRaycast : public engine::Graphic {
  public:
    std::string_view TypeName() const override { return "UIRaycast"; }
    bool fillColor = false;

  protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override { vh.Clear(); }
};

// A hit area shaped by the polygon collider on the same object.
class UIPolygonRaycast : public UIRaycast {
  public:
    std::string_view TypeName() const override { return "UIPolygonRaycast"; }
    bool IsRaycastLocationValid(const engine::Vector2& screenPoint,
                                const engine::Camera* camera) const override;
};

}  // namespace client
