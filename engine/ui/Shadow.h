#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/MeshEffect.h"

namespace engine {

// Draws the graphic's triangles once more, offset and recoloured, underneath.
class Shadow : public MeshEffect {
  public:
    std::string_view TypeName() const override { return "Shadow"; }

    const Color& effectColor() const { return effectColor_; }
    void SetEffectColor(const Color& c);
    const Vector2& effectDistance() const { return effectDistance_; }
    void SetEffectDistance(const Vector2& d);
    // Multiply the effect alpha by each vertex's own alpha.
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool v);

    void ModifyMesh(VertexHelper& vh) override;

    // Appends an unchanged copy of verts[start, end) and turns that block
    // itself into the offset, recoloured copy, so the copy is drawn first.
    void ApplyShadow(std::vector<UIVertex>& verts, const Color32& color, size_t start, size_t end,
                     float x, float y) const;

  private:
    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

// Four shadows at (x, y), (x, -y), (-x, y), (-x, -y), each made from the block
// the previous one left on top, so the glyphs come last.
class Outline : public Shadow {
  public:
    std::string_view TypeName() const override { return "Outline"; }
    void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace engine
