#pragma once

#include "engine/ui/Shadow.h"

namespace client {

// An outline of four (corners) or eight (corners and sides) offset copies in
// the effect colour, drawn before the glyphs: 5× or 9× the vertices.
class OutLineEx : public engine::Shadow {
  public:
    std::string_view TypeName() const override { return "OutLineEx"; }

    enum class OutLineType { OutLine4 = 0, OutLine8 = 1 };
    OutLineType type = OutLineType::OutLine4;

    void ModifyMesh(engine::VertexHelper& vh) override;
};

}  // namespace client
