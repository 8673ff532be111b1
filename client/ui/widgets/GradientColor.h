#pragma once

#include "engine/ui/Gradient.h"
#include "engine/ui/MeshEffect.h"

namespace client {

// Splits every glyph into colour bands, one per pair of neighbouring keys of
// the gradient, top to bottom (vertical) or left to right.
class GradientColor : public engine::MeshEffect {
  public:
    std::string_view TypeName() const override { return "GradientColor"; }

    engine::Gradient gradient;
    bool isVertical = true;
    // Multiply the vertex colours instead of replacing them.
    bool isMultiplyTextColor = false;

    void ModifyMesh(engine::VertexHelper& vh) override;
};

}  // namespace client
