#pragma once

#include "engine/assets/Material.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

// Casts its material along the node's forward axis onto what lies below:
// orthographic with half-height orthographicSize, or a frustum of
// fieldOfView. It carries the data; the picture effects draw it.
class Projector : public Behaviour {
  public:
    Projector() { SkipFrameCalls(); }
    std::string_view TypeName() const override { return "Projector"; }

    bool orthographic = true;
    float orthographicSize = 2;
    float fieldOfView = 30;
    float nearClipPlane = 0.1f;
    float farClipPlane = 100;
    float aspectRatio = 1;

    Material* material() const { return material_.get(); }
    void SetMaterial(Material* m) { material_ = m; }

  private:
    Ref<Material> material_;
};

}  // namespace engine
