#pragma once

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/MeshEffect.h"

namespace engine {
class Text;
}

namespace client {

// Letter spacing by the glyphs' geometry: lines are found from where the
// quads lie, blanks (collapsed quads) are not counted.
class CharSpacing : public engine::MeshEffect {
  public:
    std::string_view TypeName() const override { return "CharSpacing"; }

    enum class Alignment { Center = 0, Left = 1, Right = 2 };

    float spacing = 1;
    Alignment textAlignment = Alignment::Center;

    void ModifyMesh(engine::VertexHelper& vh) override;

  private:
    static constexpr int _charVertex = 6;
    std::map<int, std::vector<int>> dic;
};

}  // namespace client
