#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/MeshEffect.h"

namespace client {

// Faux bold: glyphs drawn a second time underneath at a lower alpha; only
// those between "<b>" and "</b>" when the text has such pairs (the text
// label then lays the text out without the tags).
class BoldEx : public engine::MeshEffect {
  public:
    std::string_view TypeName() const override { return "BoldEx"; }

    float Alpha = 0.5f;
    int Strength = 1;

    // Remembers where "<b>" and "</b>" stand in text (character indices);
    // true when there is at least one "<b>" and as many "</b>".
    bool CheckRichtext(std::string_view text);
    const std::vector<int>& begin() const { return _begin; }
    const std::vector<int>& end() const { return _end; }

    void ModifyMesh(engine::VertexHelper& vh) override;

  private:
    static void DrawAgain(std::vector<engine::UIVertex>& verts, size_t from, size_t to,
                          float alpha);
    std::vector<int> _begin;
    std::vector<int> _end;
};

}  // namespace client
