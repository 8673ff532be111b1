#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Graphic;

// Rewrites the mesh of the graphic on its object after the graphic has
// filled it. Effects run in component order, only while enabled.
class MeshEffect : public Behaviour {
  public:
    std::string_view TypeName() const override { return "MeshEffect"; }
    virtual void ModifyMesh(VertexHelper& vh) = 0;
    Graphic* graphic() const;

  protected:
    void OnEnable() override { Invalidate(); }
    void OnDisable() override { Invalidate(); }
    // Asks the graphic to rebuild its mesh (after a change of a setting).
    void Invalidate();
};

}  // namespace engine
